#pragma once

#include <QList>
#include <QString>

// The campos of the DS-MEE/EPPE form as data: what the window F_Ds binds and
// what `dia-ds-cli mostrar --tipo ds` prints, in form order.

namespace diads::dia {

// Pages of the notebook tn_simpl.
enum class PaginaDs
{
    SaidasEntradas = 0, // "Saídas/Entradas": quadros A and B
    Apuracao = 1,       // "Apuração do Imposto": quadro C
    QuadrosDE = 2       // "Quadros D e E"
};
QString tituloPagina(PaginaDs pagina);

enum class QuadroDs
{
    A, // "A) Saídas"
    B, // "B) Entradas"
    C, // "C) Apuração do Imposto a recolher"
    D, // "D) Custos e Despesas"
    E  // "E) Discriminação do ICMS a recolher"
};
QString tituloQuadro(QuadroDs quadro);
PaginaDs paginaDoQuadro(QuadroDs quadro);

enum class PreenchimentoDs
{
    Digitado,     // an amount in reais, "0.00"
    DigitadoVrte, // campo 01, in VRTE with up to four decimals, "0.0000"
    Calculado     // computed on every read or change, never stored
};

// One numbered campo, 01 to 44.
struct CampoDs
{
    QString numero;          // "01" .. "44"
    QString rotulo;          // the fixed caption ("- 05" where the user types a description)
    QString campo;           // DIASIMPL.DB field, or the calculated field's name
    QString campoDescricao;  // DSSAIDA, DSENTRADA, DSOUTRAS23, DSOUTROS39..44; else empty
    QString campoQuantidade; // QTEMPREG beside campo 16; else empty
    QuadroDs quadro = QuadroDs::A;
    PreenchimentoDs preenchimento = PreenchimentoDs::Digitado;
    bool colunaVrte = false; // campos 02 to 29 show the amount in VRTE beside it

    bool calculado() const { return preenchimento == PreenchimentoDs::Calculado; }
    bool temDescricao() const { return !campoDescricao.isEmpty(); }
    // The VRTE column's field: the amount's field followed by "UFIR" (VLRECMENUFIR).
    QString campoVrte() const { return colunaVrte ? campo + QStringLiteral("UFIR") : QString(); }
};

// A payment line of quadro E (45 to 52): revenue code, due date, value, DUA button.
struct LinhaVencimentoDs
{
    int numero = 0;
    QString campoCodigo;
    QString campoVencimento;
    QString campoValor; // line 45 shows campo 29 (VLICMSLIQ), not typed
    QString controleCodigo;
    QString controleVencimento;
    QString controleValor;
    QString botao;
};

// Campos 01 to 44, in number order.
const QList<CampoDs> &camposDs();
const CampoDs *campoDs(const QString &numero);
// The campo whose value, description or quantity is stored in `campo` (a DIASIMPL.DB field).
const CampoDs *campoDsDoCampo(QStringView campo);
const QList<LinhaVencimentoDs> &linhasVencimentoDs();

inline constexpr const char *kRotuloTotal53 = "Total do ICMS a Recolher - 53";
inline constexpr const char *kCampoTotal53 = "calc_VLVenc53";
inline constexpr const char *kColunaReal = "Real";
inline constexpr const char *kColunaVrte = "VRTE";

} // namespace diads::dia
