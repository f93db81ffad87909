/*
 * Builds the named windows used for screenshots. Each JanelaScreenshot pairs a name with a factory
 * that creates the widget. Factories that need data seed the data folder on first use, and each
 * seeding helper skips its work when its sample already exists. Document forms fix the clock at a
 * date, write their sample declaration, open on a reference and page, and then reset the clock.
 * Function-local statics keep prompters, help objects and documents alive beyond the widgets that
 * use them. JanelaNaTela then shows a created window at a screen size, placing document forms
 * maximized inside a main window.
 */
#include "app/gui/janelas_screenshot.h"

#include "app/gui/menu_principal.h"
#include "backup/copia_seguranca.h"
#include "backup/forms/copia.h"
#include "cafe/cabecalho_cafe.h"
#include "cafe/documento_cafe.h"
#include "cafe/forms/abrir_cafe.h"
#include "cafe/forms/cafe.h"
#include "cafe/forms/certific.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "delivery/forms/gerar.h"
#include "delivery/forms/relac.h"
#include "dia/forms/abrir_dia.h"
#include "dia/forms/abrir_ds.h"
#include "dia/forms/dia.h"
#include "dia/forms/ds.h"
#include "dia/verificacao_mensagens.h"
#include "documents/forms/consult.h"
#include "documents/forms/formularios_documento.h"
#include "documents/forms/novo_doc.h"
#include "documents/forms/tipo_doc.h"
#include "documents/relatorio_pendencias.h"
#include "dua/forms/dua_form.h"
#include "import/forms/import_form.h"
#include "internet/forms/atualiza_dados.h"
#include "internet/forms/atualiza_versao.h"
#include "internet/forms/coni_net.h"
#include "internet/forms/envio_inet.h"
#include "internet/forms/reci_net.h"
#include "registry/cadastro_contribuintes.h"
#include "registry/forms/cont.h"
#include "registry/forms/saidas.h"
#include "registry/forms/ufir.h"
#include "registry/saidas_acumuladas.h"
#include "registry/tabela_vrte.h"
#include "reports/forms/espelho.h"
#include "shell/ajuda.h"
#include "shell/configuracao.h"
#include "shell/document_form.h"
#include "shell/forms/apresent.h"
#include "shell/forms/config_internet_form.h"
#include "shell/forms/data.h"
#include "shell/forms/main_window.h"
#include "shell/forms/novidades_abertura.h"
#include "shell/forms/novidades_internet.h"
#include "shell/forms/pend.h"
#include "shell/forms/pesquisa.h"
#include "shell/forms/prog.h"
#include "shell/forms/sobre.h"
#include "shell/forms/visor_ajuda.h"
#include "store/database.h"
#include "store/table.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace diads::gui {

namespace {

// Screenshots answer nothing: no message is shown while rendering.
class SemMensagens : public Prompter
{
public:
    // Every message is dropped, so rendering never stops on a dialog.
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    // Questions are answered no, no date is confirmed, and pending reports do not let the work go
    // on.
    bool question(const QString &, const QString &) override { return false; }
    std::optional<QDate> confirmTodaysDate(const QDate &) override { return std::nullopt; }
    bool pendingReport(const QString &, const QStringList &, bool) override { return false; }
};

// Makes a factory that only default-constructs Window. The name is read as Latin-1.
template <typename Window> JanelaScreenshot simples(const char *nome)
{
    return {QString::fromLatin1(nome), [] { return std::unique_ptr<QWidget>(new Window); }};
}

// A window over the data folder, which it keeps open as long as it lives, with
// two taxpayers, a few VRTE months, outputs and documents to show.
template <typename Make> JanelaScreenshot comDados(const char *nome, Make make)
{
    // The make function is copied into the factory, so the factory can be called any number of
    // times.
    return {QString::fromLatin1(nome), [make] {
                // The database lives on the heap until the window is destroyed (see the connection
                // below), so it outlives the widget built on it.
                auto *db = new store::Database(paths().dataFolder());
                // Seeding happens only while the register is empty. Later factories reuse the data
                // instead of adding duplicates.
                if (CadastroContribuintes(*db).vazio()) {
                    Contribuinte c = Contribuinte::novo();
                    c.nrInscEst = QStringLiteral("123.456.78-9");
                    c.cnpj = QStringLiteral("11.222.333/0001-81");
                    c.nrCpf = QStringLiteral("123.456.789-09");
                    c.dsRazaoSoc = QStringLiteral("Comércio de Café Serra Azul Ltda");
                    c.dsEndereco = QStringLiteral("Rua das Palmeiras, 120");
                    c.cdMunicip = QStringLiteral("56014");
                    c.nrTelefone = QStringLiteral("02733214455");
                    c.nmRepLegal = QStringLiteral("José Antônio da Silva");
                    c.tpDoc = kTpDocDia;
                    c.stCafe = QStringLiteral("S");
                    CadastroContribuintes(*db).incluir(c);
                    // The same Contribuinte is reused for the second taxpayer, changing only its
                    // IE, name, document type and coffee flag. Its CNPJ, CPF, address and the
                    // other fields stay as above.
                    c.nrInscEst = QStringLiteral("000.000.01-9");
                    c.dsRazaoSoc = QStringLiteral("Padaria Pão Quente ME");
                    c.tpDoc = kTpDocDsMee;
                    c.stCafe = QStringLiteral("N");
                    CadastroContribuintes(*db).incluir(c);
                    TabelaVrte vrte(*db);
                    // Six months, all at the same value. The nullopt marks each one as a new row
                    // rather than an edit.
                    for (const char *mes : {"200310", "200311", "200312", "200401", "200402", "200403"})
                        vrte.gravar({QString::fromLatin1(mes), Money(1.4287)}, std::nullopt);
                    SaidasAcumuladas saidas(*db);
                    // Outputs for one month of the first taxpayer only.
                    saidas.gravar(QStringLiteral("123.456.78-9"),
                                  {QStringLiteral("200401"), Money(18250.4), {}}, {});
                    gravarDataInicioAtividades(*db, QStringLiteral("123.456.78-9"), QDate(2004, 2, 10));
                    // Two declaration rows are written directly to the table, with the month as
                    // MM/AAAA and a DIATIPO of 0.
                    store::Table dia(*db, u"KADDIA.DB");
                    for (const char *ref : {"12/2003", "01/2004"}) {
                        store::Record r = dia.newRecord();
                        r.setValue(u"CDINSCEST", QStringLiteral("123.456.78-9"));
                        r.setValue(u"DTREF", QString::fromLatin1(ref));
                        r.setValue(u"DIATIPO", 0);
                        dia.post(r);
                    }
                    // One coffee declaration row, for the first taxpayer and month 200401.
                    store::Table cafe(*db, u"DECCAFE.DB");
                    store::Record r = cafe.newRecord();
                    r.setValue(u"NRINSCEST", QStringLiteral("123.456.78-9"));
                    r.setValue(u"AAMMREF", QStringLiteral("200401"));
                    cafe.post(r);
                }
                std::unique_ptr<QWidget> window = make(*db);
                // The database is freed when the window is destroyed, after the widget that uses
                // it.
                QObject::connect(window.get(), &QObject::destroyed, [db] { delete db; });
                return window;
            }};
}

// F_Dia on each of its pages over a sample declaration of its own taxpayer: a
// DIA-ICMS of 10/2004 (quadro G is shown while "today" is in 2004) and a DS of
// 12/2004 with its "Bônus MEE" choice.
const QString kIeDia = QStringLiteral("081.234.56-7");

// Writes the sample declaration only once. An existing declaration for kIeDia at ref returns at
// once. The database is local and closes when the function returns.
void declaracaoDeExemplo(const QString &ref, DiaTipo tipo)
{
    store::Database db(paths().dataFolder());
    if (dia::DeclaracaoDia::ler(db, kIeDia, ref))
        return;
    store::Table ufir(db, u"UFIR.DB");
    // The four months around the samples get a UFIR value if they have none. Months that already
    // exist keep their value.
    for (const char *mes : {"200410", "200411", "200412", "200501"}) {
        if (!ufir.find({QString::fromLatin1(mes)})) {
            store::Record r = ufir.newRecord();
            r.setValue(u"AAMMREF", QString::fromLatin1(mes));
            r.setValue(u"VLUFIR", 1.6316);
            ufir.post(r);
        }
    }
    SemMensagens nada;
    dia::DocumentoDia d(db, kIeDia);
    d.sairReferencia(ref);
    // The reference is entered first, and only then is the kind chosen, with silent messages.
    d.alterarTipo(tipo, nada);
    // Every third line of each side, with its five values (those the kind allows).
    const auto linhas = [&](dia::Lado lado, const QList<QStringList> &valores) {
        for (int i = 0; i < valores.size() && 3 * i < d.linhas(lado).size(); ++i) {
            for (int c = 0; c < 5; ++c)
                d.digitarValorLinha(lado, 3 * i, dia::kColunasLinha[c], valores.at(i).at(c));
        }
    };
    linhas(dia::Lado::Entradas, {{"18450,00", "18450,00", "3136,50", "", ""},
                                 {"3210,55", "2800,00", "336,00", "410,55", ""},
                                 {"980,00", "", "", "", "980,00"}});
    linhas(dia::Lado::Saidas, {{"42300,00", "42300,00", "7191,00", "", ""},
                               {"7120,40", "7120,40", "854,45", "", ""},
                               {"1500,00", "", "", "1500,00", ""}});
    // The lines are saved before the header fields below are typed. The first revenue code is then
    // taken from the declaration.
    d.gravar(nada);
    // value(0) gives an empty code when the declaration offers no revenue code.
    const QString codigo = d.codigosReceita().value(0).codigo;
    if (tipo == DiaTipo::DiaIcms) {
        const char *const valores[][2] = {
            {"VLDEBPER", "5076,00"},  {"VLDEBOUT", "120,00"},    {"VLCREDPER", "3147,42"},
            {"VLSALDCRED", "350,00"}, {"VLICMSREC", "1698,58"},  {"VLICMSSUB", "210,30"},
            {"VLAGUA", "86,40"},      {"VLENERG", "412,90"},     {"VLTELEF", "198,00"},
            {"VLALUG", "2500,00"},    {"VLRETIRADA", "3000,00"}, {"VLTRIBFED", "1240,12"},
            {"VLCONTPREV", "880,00"}, {"VLTRIBMUN", "95,00"},    {"VLBRUFOLHA", "6400,00"},
            {"VLVENC41", "1698,58"}};
        for (const auto &[campo, valor] : valores)
            d.digitarValor(QString::fromLatin1(campo), QString::fromLatin1(valor), nada);
        d.digitarTexto(u"DSOUTROS21", QStringLiteral("ICMS Importação"));
        d.digitarValor(u"VLOUTROS21", QStringLiteral("75,00"), nada);
        // The due-date field 41 gets the first revenue code and a due date.
        d.digitarTexto(u"CDVENC41", codigo);
        d.digitarVencimento(41, QStringLiteral("10/11/2004"));
        d.digitarObservacoes(QStringLiteral("Declaração de exemplo, com os valores do mês de outubro."));
        d.escolherAtividade(QLatin1Char('C'));
    } else {
        // The DS branch fills the other-credits field 10 and chooses the bonus, leaving the choice
        // through sairAbono, and then sets due date 40.
        d.digitarTexto(u"DSOUTROS10", QStringLiteral("Bônus MEE (Art.150/RICMS)"));
        d.digitarValor(u"VLOUTROS10", QStringLiteral("10,00"), nada);
        d.selecionarAbono(dia::AbonoDia::Bonus);
        d.sairAbono();
        d.digitarVencimento(40, QStringLiteral("10/01/2005"));
    }
    d.fechar(true, nada);
}

JanelaScreenshot formularioDia(const QString &nome, const char *ref, DiaTipo tipo, dia::PaginaDia pagina)
{
    // These statics are shared by every factory this function returns, because they all come from
    // one lambda expression.
    return {nome, [ref, tipo, pagina] {
                static SemMensagens prompter;
                static DocumentoAberto documento;
                static Ajuda ajuda;
                // "Today" is fixed before seeding and opening, so the rules see 2004. It is reset
                // afterwards, so later windows use the real date.
                clock().setToday(QDate(2004, 11, 16));
                declaracaoDeExemplo(QString::fromLatin1(ref), tipo);
                std::unique_ptr<dia::TF_Dia> form =
                    dia::novoFormularioDia(documento, ajuda, prompter, kIeDia);
                form->abrirReferencia(QString::fromLatin1(ref));
                form->mudarPagina(pagina);
                clock().reset();
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}

// F_Ds on each of its pages over a DS-MEE/EPPE of 03/2001 with its previous month.
void declaracaoDsDeExemplo()
{
    store::Database db(paths().dataFolder());
    // The DS sample at 200103 is written only once.
    if (dia::DeclaracaoDs::ler(db, kIeDia, QStringLiteral("200103")))
        return;
    store::Table ufir(db, u"UFIR.DB");
    // UFIR values for the declaration's month and the month before it, added only when missing.
    for (const char *mes : {"200102", "200103"}) {
        if (!ufir.find({QString::fromLatin1(mes)})) {
            store::Record r = ufir.newRecord();
            r.setValue(u"AAMMREF", QString::fromLatin1(mes));
            r.setValue(u"VLUFIR", 1.0641);
            ufir.post(r);
        }
    }
    SemMensagens nada;
    dia::DocumentoDs d(db, kIeDia);
    d.sairReferencia(QStringLiteral("03/2001"), nada);
    const char *const valores[][2] = {
        {"VLRECEITA", "41230,5500"}, {"VLRECMEN", "21340,00"}, {"VLSAIICMS", "1200,00"},
        {"VLSAIOUT2", "310,00"},     {"VLENTSUBS", "3400,00"}, {"VLENTOUT2", "820,00"},
        {"QTEMPREG", "4"},           {"VLDEDAQ20", "150,00"},  {"VLDEDAQ12", "96,00"},
        {"VLDEDEN12", "24,00"},      {"VLCOMPICMS", "10,00"},  {"VLAGUA", "86,40"},
        {"VLENERG", "212,90"},       {"VLTELEF", "98,00"},     {"VLALUG", "1200,00"},
        {"VLRETIRADA", "1500,00"},   {"VLTRIBFED", "640,12"},  {"VLCONTPREV", "380,00"},
        {"VLTRIBMUN", "45,00"},      {"VLBRUFOLHA", "2400,00"}};
    for (const auto &[campo, valor] : valores)
        d.digitarValor(QString::fromLatin1(campo), QString::fromLatin1(valor), nada);
    // The first revenue code goes to the due-date field 45, together with its due date.
    d.digitarTexto(u"CDVENC45", d.codigosReceita().value(0).codigo);
    d.digitarVencimento(45, QStringLiteral("10/04/2001"));
    d.fechar(true);
}

JanelaScreenshot formularioDs(const QString &nome, dia::PaginaDs pagina)
{
    return {nome, [pagina] {
                static SemMensagens prompter;
                static DocumentoAberto documento;
                static Ajuda ajuda;
                // "Today" is fixed at 2001-04-05 only while the sample is written and the form is
                // opened.
                clock().setToday(QDate(2001, 4, 5));
                declaracaoDsDeExemplo();
                std::unique_ptr<dia::TF_Ds> form = dia::novoFormularioDs(documento, ajuda, prompter, kIeDia);
                form->abrirReferencia(QStringLiteral("03/2001"));
                form->mudarPagina(pagina);
                clock().reset();
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}

// F_Cafe on each page and F_Certific over a coffee declaration of 03/2005: two
// entries (the first with its certificate of origin) and an exit.
const QString kRefCafe = QStringLiteral("200503");

void declaracaoCafeDeExemplo()
{
    store::Database db(paths().dataFolder());
    // The coffee sample is written only when no header exists for kIeDia at 200503.
    if (cafe::lerCabecalho(db, kIeDia, kRefCafe))
        return;
    cafe::DocumentoCafe d(db, kIeDia);
    d.sairReferencia(QStringLiteral("03/2005"));
    d.setFieldValue(u"QTGLOBINI", 120.0);
    struct Exemplo
    {
        const char *nota, *data, *ie2, *controle, *movimento, *local, *liga, *especie;
        double sacas;
        const char *cfop;
    };
    // Two entries ("E") and one exit ("S"), with 40, 25 and 30 bags and opening stock set to 120.
    const Exemplo exemplos[] = {
        {"1001", "10/03/2005", "082000001", "01", "E", "56014", "AM", "T1", 40, "1101"},
        {"1002", "14/03/2005", "082000002", "01", "E", "56014", "AM", "T2", 25, "1101"},
        {"2001", "21/03/2005", "082000003", "01", "S", "56014", "AM", "T1", 30, "5101"},
    };
    for (const Exemplo &e : exemplos) {
        d.inserirItem();
        // All fields are typed as text except the bag count, which is set through escolherItem
        // with a number.
        const char *const campos[][2] = {
            {"NRNOTA", e.nota},         {"DTNOTA", e.data},          {"NRINSCEST2", e.ie2},
            {"CDCONTROLE", e.controle}, {"STMOVIMENT", e.movimento}, {"CDLOCAL", e.local},
            {"SGLIGA", e.liga},         {"TPCAFE", e.especie},       {"CDCFOP", e.cfop}};
        for (const auto &[campo, valor] : campos)
            d.digitarItem(QString::fromLatin1(campo), QString::fromLatin1(valor));
        d.escolherItem(u"QTSACAS", e.sacas);
        // Comparing addresses picks out the first example, which is the only one to get a
        // certificate of origin. The certificate is recorded before the item is saved.
        if (&e == &exemplos[0])
            d.gravarCertificado(std::nullopt, QStringLiteral("1234560"), 1500.0);
        d.gravarItem();
    }
    d.fechar();
}

JanelaScreenshot formularioCafe(const QString &nome, int pagina)
{
    return {nome, [pagina] {
                static SemMensagens prompter;
                static DocumentoAberto documento;
                static Ajuda ajuda;
                // "Today" is fixed at 2005-04-05 while the coffee sample is written and the form
                // is opened on the page given by index.
                clock().setToday(QDate(2005, 4, 5));
                declaracaoCafeDeExemplo();
                std::unique_ptr<cafe::TF_Cafe> form =
                    cafe::novoFormularioCafe(documento, ajuda, prompter, kIeDia);
                form->abrirReferencia(QStringLiteral("03/2005"));
                form->mudarPagina(pagina);
                clock().reset();
                return std::unique_ptr<QWidget>(std::move(form));
            }};
}

JanelaScreenshot formularioCertific()
{
    return {QStringLiteral("F_Certific"), [] {
                static SemMensagens prompter;
                declaracaoCafeDeExemplo();
                // The dialog works on the open declaration's item in edit, which outlives it.
                static store::Database db(paths().dataFolder());
                static cafe::DocumentoCafe declaracao(db, kIeDia);
                if (!declaracao.aberto())
                    declaracao.sairReferencia(QStringLiteral("03/2005"));
                if (!declaracao.emEdicao())
                    declaracao.editarItem(declaracao.itens().first().nrSeq);
                return std::unique_ptr<QWidget>(new cafe::TF_Certific(declaracao, prompter));
            }};
}

// The Internet windows over a configuration that shows no news when they open.
Configuracao &configuracaoSemNovidades()
{
    // Built once with sending and update news turned off. Every Internet window below except
    // F_ConfigInternet uses it.
    static Configuracao config = [] {
        Configuracao c;
        c.Envio = false;
        c.Atualiza = false;
        return c;
    }();
    return config;
}

} // namespace

QList<JanelaScreenshot> janelasScreenshot()
{
    QList<JanelaScreenshot> janelas = {
        {QStringLiteral("F_Princip"),
         [] {
             // The main window is shown with its menus connected.
             auto window = std::make_unique<TF_Princip>();
             conectarMenus(*window);
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        simples<TF_Apresent>("F_Apresent"),
        simples<TF_Sobre>("F_Sobre"),
        simples<TF_Prog>("F_Prog"),
        simples<TF_Data>("F_Data"),
        simples<TF_Pesquisa>("F_Pesquisa"),
        simples<TF_NovidadesAbertura>("F_NovidadesAbertura"),
        simples<TF_NovidadesInterNet>("F_NovidadesInterNet"),
        simples<TF_VisorAjuda>("F_VisorAjuda"),
        {QStringLiteral("F_Pend"),
         [] {
             // A sample report with two errors and one observation, taken from the verification
             // message tables.
             RelatorioPendencias exemplo;
             exemplo.erro({QString::fromUtf8(dia::kPendCustosEmBranco[0]),
                           QString::fromUtf8(dia::kPendCustosEmBranco[1])});
             exemplo.erro({QString::fromUtf8(dia::kPendTotalLinhas[1][0])});
             exemplo.observacao(
                 {QString::fromUtf8(dia::kObsCampo14[0]), QString::fromUtf8(dia::kObsCampo14[1])});
             auto janela = std::make_unique<TF_Pend>();
             janela->exibir(QStringLiteral("081.234.56-7"), exemplo.linhas(), true);
             return std::unique_ptr<QWidget>(std::move(janela));
         }},
        {QStringLiteral("F_ConfigInternet"),
         [] {
             static SemMensagens prompter;
             // This window gets the real configuration, unlike the other Internet windows.
             return std::unique_ptr<QWidget>(new TF_ConfigInternet(configuracao(), prompter));
         }},
        comDados("F_NovoDoc",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     static Ajuda ajuda;
                     return std::unique_ptr<QWidget>(new TF_NovoDoc(db, prompter, ajuda));
                 }),
        comDados("F_Cont",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     static Ajuda ajuda;
                     auto cont = std::make_unique<TF_Cont>(db, prompter, ajuda);
                     cont->alterar(*CadastroContribuintes(db).buscar(QStringLiteral("123.456.78-9")));
                     return std::unique_ptr<QWidget>(std::move(cont));
                 }),
        comDados("F_TipoDoc",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     // The VRTE table is created on the heap and freed when the window is
                     // destroyed, so it lives as long as the window that reads it.
                     auto *vrte = new TabelaVrte(db);
                     auto tipo = std::make_unique<TF_TipoDoc>(true, kTpDocDia, *vrte, prompter);
                     QObject::connect(tipo.get(), &QObject::destroyed, [vrte] { delete vrte; });
                     // Typed once the window is up: the choices follow the month.
                     auto *ref = tipo->findChild<QLineEdit *>(QStringLiteral("me_Ref"));
                     // A zero-delay timer runs once the event loop handles it, which is after the
                     // window is shown. The month is typed at the start of the field. Because ref
                     // is the timer's context object, the call is dropped if ref is destroyed
                     // first.
                     QTimer::singleShot(0, ref, [ref] {
                         ref->home(false);
                         ref->insert(QStringLiteral("032004"));
                     });
                     return std::unique_ptr<QWidget>(std::move(tipo));
                 }),
        comDados("F_Ufir",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(new TF_Ufir(db, prompter));
                 }),
        comDados("F_Espelho",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(new TF_Espelho(db, prompter));
                 }),
        comDados("F_Relac",
                 [](store::Database &) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(new TF_Relac(entrega::ModoRelacao::Gravados, prompter));
                 }),
        comDados("F_Recib",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(new TF_Recib(db, prompter));
                 }),
        comDados("F_Saidas",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(
                         new TF_Saidas(db, prompter, QStringLiteral("123.456.78-9")));
                 }),
        comDados("F_Consult",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     // The main window and the form registry exist only so the consultation can
                     // open documents. They are freed when the consultation is destroyed, the
                     // registry before the main window it refers to.
                     auto *principal = new TF_Princip;
                     auto *formularios = new FormulariosDocumento(*principal);
                     auto consulta = std::make_unique<TF_Consult>(db, prompter, *formularios);
                     QObject::connect(consulta.get(), &QObject::destroyed, [principal, formularios] {
                         delete formularios;
                         delete principal;
                     });
                     // Chosen once the window is up, since showing it empties the choice.
                     auto *contribuinte = consulta->findChild<QComboBox *>(QStringLiteral("cbx_Contr"));
                     // The second taxpayer entry is selected after showing, since showing clears
                     // the choice.
                     QTimer::singleShot(0, contribuinte,
                                        [contribuinte] { contribuinte->setCurrentIndex(1); });
                     return std::unique_ptr<QWidget>(std::move(consulta));
                 }),
        comDados("F_DUA",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(
                         new TF_Dua(dua::PreenchimentoDua(dua::TabelasDua::ler(db)), prompter));
                 }),
        comDados("F_Copia",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     static NoProgress progresso;
                     // The static backup logic refers to the static prompter and progress objects
                     // above it, which therefore outlive it.
                     static copia::CopiaSeguranca logica(prompter, progresso);
                     return std::unique_ptr<QWidget>(
                         new TF_Copia(logica, copia::CopiaSeguranca::entradasLista(db), prompter));
                 }),
        comDados("F_Gerar",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(
                         new TF_Gerar(db, entrega::ModoGeracao::Disquete, prompter));
                 }),
        comDados("F_EnvioiNET",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(
                         new TF_EnvioiNET(db, configuracaoSemNovidades(), prompter));
                 }),
        {QStringLiteral("F_AtualizaDados"),
         [] {
             static SemMensagens prompter;
             return std::unique_ptr<QWidget>(new TF_AtualizaDados(configuracaoSemNovidades(), prompter));
         }},
        {QStringLiteral("F_AtualizaVersao"),
         [] {
             static SemMensagens prompter;
             return std::unique_ptr<QWidget>(
                 new TF_AtualizaVersao(configuracaoSemNovidades(), prompter, [] {}));
         }},
        comDados("F_ConiNet",
                 [](store::Database &db) { return std::unique_ptr<QWidget>(new TF_ConiNet(db)); }),
        comDados("F_ReciNET",
                 [](store::Database &db) {
                     static SemMensagens prompter;
                     return std::unique_ptr<QWidget>(new TF_ReciNET(db, prompter));
                 }),
        {QStringLiteral("F_Import"),
         [] {
             static SemMensagens prompter;
             static NoProgress progresso;
             // Import works on the data folder's path rather than on an open database, so it needs
             // no seeding.
             return std::unique_ptr<QWidget>(new TF_Import(paths().dataFolder(), prompter, progresso));
         }},
    };
    using P = dia::PaginaDia;
    // Each DIA page is rendered for the 10/2004 DIA-ICMS, and every page but
    // InformacoesComplementares for the 12/2004 DS, giving 6 + 5 windows.
    for (const auto &[sufixo, pagina] :
         QList<QPair<const char *, P>>{{"QuadrosAB", P::QuadrosAB},
                                       {"QuadrosCDE", P::QuadrosCDE},
                                       {"Entradas", P::Entradas},
                                       {"Saidas", P::Saidas},
                                       {"Totais", P::Totais},
                                       {"InformacoesComplementares", P::InformacoesComplementares}}) {
        janelas << formularioDia(QStringLiteral("F_Dia_DIA_") + QLatin1String(sufixo), "10/2004",
                                 DiaTipo::DiaIcms, pagina);
        // Quadro G is not shown for a DS.
        if (pagina != P::InformacoesComplementares)
            janelas << formularioDia(QStringLiteral("F_Dia_DS_") + QLatin1String(sufixo), "12/2004",
                                     DiaTipo::Ds, pagina);
    }
    using D = dia::PaginaDs;
    // The three pages of the DS-MEE form, all over the 03/2001 sample.
    for (const auto &[sufixo, pagina] : QList<QPair<const char *, D>>{
             {"SaidasEntradas", D::SaidasEntradas}, {"Apuracao", D::Apuracao}, {"QuadrosDE", D::QuadrosDE}})
        janelas << formularioDs(QStringLiteral("F_Ds_") + QLatin1String(sufixo), pagina);
    // Both coffee pages, by index, followed by the certificate dialog.
    janelas << formularioCafe(QStringLiteral("F_Cafe_Movimento"), 0)
            << formularioCafe(QStringLiteral("F_Cafe_Resumo"), 1) << formularioCertific();
    return janelas;
}

JanelaNaTela::JanelaNaTela(std::unique_ptr<QWidget> janela, QSize tela) : m_janela(std::move(janela))
{
    // The usable height leaves room for a title bar of kBarraDeTitulo.
    const QSize area = tela - QSize(0, kBarraDeTitulo);
    // Document forms are shown as a maximized subwindow in a main window sized to the area. Any
    // other window is shown and then shrunk to fit the area if it is larger.
    if (dynamic_cast<DocumentForm *>(m_janela.get())) {
        m_principal = std::make_unique<TF_Princip>();
        m_principal->resize(area);
        m_principal->show();
        m_principal->areaDocumentos()->addSubWindow(m_janela.get())->showMaximized();
    } else {
        m_janela->show();
        m_janela->resize(m_janela->size().boundedTo(area));
    }
    // Pending events, such as the zero-delay timers set by some factories, are handled before the
    // constructor returns.
    QApplication::processEvents();
}

JanelaNaTela::~JanelaNaTela() = default;

QWidget *JanelaNaTela::visivel() const
{
    // Returns the main window when one was created for a document form, and otherwise the window
    // itself.
    return m_principal ? static_cast<QWidget *>(m_principal.get()) : m_janela.get();
}

} // namespace diads::gui
