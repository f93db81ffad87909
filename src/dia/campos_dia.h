#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The campos of the DIA-ICMS/DS form as data: what the window binds and what
// `dia-ds-cli mostrar` prints, in form order.

namespace diads::dia {

class DeclaracaoDia;

enum class QuadroDia
{
    A, // "A) Apuração do Imposto"
    B, // "B) ICMS a Recolher"
    C, // "C) Custos, Despesas e Estoque "
    D, // "D) Discriminação do ICMS a recolher"
    E, // "E) Observações"
    G  // "G) Informações Complementares"
};

// How a campo gets its value.
enum class Preenchimento
{
    Digitado,          // typed, whatever the kind
    DigitadoSoDia,     // typed in a DIA-ICMS; empty and locked for the DS types
    Estimativa,        // 04: typed in a DIA-ICMS; EstimativaMEE for the DS types, locked
    CreditoEstimativa, // 10: typed; for the DS types at most campo 04
    IcmsRecolher,      // 14: typed in a DIA-ICMS; 04 - 10 for the DS types, locked
    Multa,             // 23: typed for forms 0 and 1; the late-filing fine for forms 2 and 3, locked
    Estoque,           // 36 to 39: stock values from 01/2002, described by the system
    Calculado          // 05, 11, 13, 24, 48: sums computed on reading, never stored
};

// One numbered campo of quadros A, B, C and campo 48.
struct CampoDia
{
    QString numero;            // "01" .. "39", "48"
    QString rotulo;            // the fixed caption; "- 04" style when the user types a description
    QString campo;             // KADDIA.DB field, or the calculated field's name
    QString controle;          // the value's control
    QString campoDescricao;    // DSOUTROSnn when the campo has a description, else empty
    QString controleDescricao; // the description's control
    QString controleRotulo;    // the caption's label when the rules change it, else empty
    QuadroDia quadro = QuadroDia::A;
    Preenchimento preenchimento = Preenchimento::Digitado;

    bool calculado() const { return preenchimento == Preenchimento::Calculado; }
    bool temDescricao() const { return !campoDescricao.isEmpty(); }
};

// A payment line of quadro D (40 to 47): revenue code, due date, value, DUA button.
struct LinhaVencimentoDia
{
    int numero = 0;
    QString controleCodigo;
    QString controleVencimento;
    QString controleValor;
    QString botao;
    // Line 40: code and value set by the estimate for the DS types (date typed);
    // line 47: code, date and value of the fine for the late forms.
    Preenchimento preenchimento = Preenchimento::Digitado;
};

// A choice bound to a field: radio groups and the "Bônus MEE" combo.
struct OpcaoDia
{
    QString campo;
    QString controle;
    QString rotulo;
    QString controleRotulo;
    QList<QPair<QString, QString>> itens; // stored value, text shown
};

// Campos 01 to 39 and 48, in number order.
const QList<CampoDia> &camposDia();
const CampoDia *campoDia(const QString &numero);
// The campo whose value or description is stored in `campo` (a KADDIA.DB field name).
const CampoDia *campoDoCampo(QStringView campo);
const QList<LinhaVencimentoDia> &linhasVencimentoDia();
// STTIPO, DIATIPO, BONUS, IC_CAMPO49, IC_ATVECO.
const QList<OpcaoDia> &opcoesDia();

// Quadro E: the observations memo.
inline constexpr const char *kCampoObservacoes = "DSOBSER";
inline constexpr const char *kControleObservacoes = "DBMemo1";
inline constexpr int kTamanhoObservacoes = 360;
// Column captions of quadro D.
inline constexpr const char *kColunasVencimento[] = {"Cod.Receita", "Vencimento", "Valor"};

QString tituloQuadro(QuadroDia quadro);

// The caption the form shows for a campo of `declaracao`: the fixed caption, or
// for campo 04 of a DS type "ICMS Estim. Microempresa - 04", and for the stock
// campos from 01/2002 their description followed by " - 36" and so on.
QString rotuloCampo(const CampoDia &campo, const DeclaracaoDia &declaracao);
// Whether the description edit of the campo is shown (hidden where the system sets the description).
bool descricaoVisivel(const CampoDia &campo, const DeclaracaoDia &declaracao);

} // namespace diads::dia
