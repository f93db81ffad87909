#pragma once

#include "core/forma_apresentacao.h"
#include "core/referencia.h"
#include "core/tipo_documento.h"
#include "delivery/componente_zeb.h"
#include "delivery/gravacao_midia.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace diads {
class Progress;
class Prompter;
} // namespace diads

namespace diads::reports {
class Canvas;
}

namespace diads::store {
class Database;
}

namespace diads::entrega {

// The two modes the main window opens F_Gerar in.
enum class ModoGeracao
{
    Disquete, // "Gerar Disquete": the delivery tables on the drive
    Zeb       // "Gerar Disquete - ZEB": one ZEB file on the drive, with RECIBO.RCB
};

// One entry of the list InscEst.
struct EntradaGeracao
{
    EspecieDocumento especie = EspecieDocumento::DiaIcms;
    QString inscricao;   // NRINSCEST of the taxpayer, with its mask
    QString razaoSocial; // DSRAZAOSOC
    // The entry as the list shows it: the kind label (9 characters), the IE (12),
    // a blank and the company name.
    QString texto() const;
};

// What the user asked for with OK.
struct PedidoGeracao
{
    QChar unidade = QLatin1Char('A'); // NMDrive
    bool grupoInteiro = false;        // QTPessoa "Para o grupo inteiro"
    QList<int> selecionadas;          // entries chosen in InscEst (ignored for the whole group)
    bool recibos = false;             // StRecibo: two receipts per document
    bool relacao = false;             // cbx_Relacao: the relation of the medium
};

// A document copied onto the medium.
struct DocumentoGerado
{
    EntradaGeracao entrada;
    QString inscricao;                      // CDINSCEST or NRINSCEST of the declaration
    std::optional<FormaApresentacao> forma; // STTIPO or STORIGINAL
    QString codigo;                         // control code
};

struct ResultadoGeracao
{
    enum class Situacao
    {
        Gerada,      // the medium is complete
        Pendencias,  // a document has pending errors: nothing written, the dialog stays open
        Interrompida // a pending report closed without OK: nothing written
    };
    Situacao situacao = Situacao::Gerada;
    // After Interrompida: whether the dialog closes (not when errors of that entry were just shown).
    bool fecharDialogo = true;
    QList<DocumentoGerado> documentos; // in list order
    QString pastaMidia;                // the drive's folder
};

// The logic of F_Gerar: the list of a month's documents and the generation of a
// delivery medium from the chosen ones.
//
// The medium is built in the work folder C:\QUOR\DIA-DS\TEMP, tables created
// empty from the catalogue and filled with the chosen documents only; it then
// reaches the drive under temporary names, synced and renamed (GravacaoMidia),
// or, in ZEB mode, as the ZEB file the component writes on the chosen drive. A
// failure, a cancellation or a dead process never leaves a medium that reading
// accepts; what was written is removed, and the next generation removes what a
// dead one left. Receipts are printed only once the medium is complete.
class GeracaoDisquete
{
public:
    // What is printed after the medium is complete.
    enum class Impresso
    {
        Recibos,
        Relacao
    };
    // Where `Impresso` is drawn, kept by the caller; asked for only once the
    // medium is complete (nullptr: it is not printed).
    using AbrirImpressao = std::function<reports::Canvas *(Impresso)>;
    // Ends what was printed (files written and closed, print jobs handed over),
    // called once printing is over and before success is reported.
    using FecharImpressao = std::function<void()>;

    GeracaoDisquete(store::Database &dados, Prompter &prompter, Progress &progress, ModoGeracao modo);
    ~GeracaoDisquete();

    ModoGeracao modo() const { return m_modo; }

    // Leaving ME_Ref: the typed reference normalised (returned, to be written back
    // into ME_Ref) and the list rebuilt. Throws UserError for a reference after
    // 12/2005; an empty month shows "Mes de Referência não encontrado!" and
    // leaves the list empty.
    QString montarLista(const QString &digitada);
    const QList<EntradaGeracao> &entradas() const { return m_entradas; }
    QStringList textosLista() const;
    // The month of the list; invalid before montarLista.
    const MesReferencia &mes() const { return m_mes; }

    // OK. Throws UserError for a refusal (drive, choice, disk) and for a failure
    // while writing (the drive is then as it was: empty). A confirmed
    // cancellation shows its message and throws GeracaoCancelada.
    ResultadoGeracao gerar(const PedidoGeracao &pedido);

    // CancelBtn while the generation runs: asked at the next step.
    void pedirCancelamento() { m_cancelar = true; }

    void definirImpressao(AbrirImpressao abrir, FecharImpressao fechar = {})
    {
        m_abrirImpressao = std::move(abrir);
        m_fecharImpressao = std::move(fechar);
    }
    void definirParametrosZeb(const ParametrosZeb &p) { m_parametrosZeb = p; }
    void definirPastasComponente(const QStringList &pastas) { m_pastasComponente = pastas; }
    // The pause before the ZEB component runs, in which window events go on.
    void definirEsperaZeb(int ms) { m_esperaZebMs = ms; }
    // Tests inject write failures here.
    void definirCopia(GravacaoMidia::Copia copia) { m_copia = std::move(copia); }

private:
    QList<int> escolhidas(const PedidoGeracao &pedido) const;
    void passo();
    QString prepararTabelas();
    void copiarDocumentos(const QString &trabalho, const QList<EntradaGeracao> &escolhas);
    void gravarNaUnidade(const QString &trabalho, const QString &pastaUnidade, const QString &recibo);

    store::Database &m_dados;
    Prompter &m_prompter;
    Progress &m_progress;
    ModoGeracao m_modo;
    MesReferencia m_mes;
    QList<EntradaGeracao> m_entradas;
    bool m_cancelar = false;
    AbrirImpressao m_abrirImpressao;
    FecharImpressao m_fecharImpressao;
    ParametrosZeb m_parametrosZeb;
    QStringList m_pastasComponente = pastasComponenteZeb();
    int m_esperaZebMs = 5000;
    GravacaoMidia::Copia m_copia;
};

// Thrown after the user confirmed the cancellation and its message was shown.
struct GeracaoCancelada
{
};

// The work folder C:\QUOR\DIA-DS\TEMP and the receipt file C:\QUOR\DIA-DS\RECIBO.RCB.
QString pastaTrabalho();
QString arquivoRecibo();

// The lines of RECIBO.RCB for `documentos` of `mes` (without line ends):
// three header lines, one line per document, the closing text.
QStringList linhasRecibo(const MesReferencia &mes, const QList<DocumentoGerado> &documentos);

// The ZEB parameters of KadDia.ini, section [ZEB]; the tool's values by default.
ParametrosZeb lerParametrosZeb();

} // namespace diads::entrega
