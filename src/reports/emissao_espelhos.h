#pragma once

#include "reports/impressao_relatorio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace diads {
class Prompter;
}
namespace diads::store {
class Database;
}

namespace diads::reports {

class Canvas;
class TabelasRecibo;

inline constexpr const char *kMsgReferenciaInvalidaMes = "Referência Inválida";
inline constexpr const char *kMsgReferenciaInvalidaImpressao = "Referência Invalida";
inline constexpr const char *kMsgNenhumDocumento = "Nenhum documento selecionado para Impressão";
inline constexpr const char *kMsgEspelhosImpressos = "Espelho(s) Impresso(s) corretamente!";

// The kinds ticked in "Tipo de Declaração": KADDIA.DB records with DIATIPO 0, 1
// and 2, DIASIMPL.DB records, DECCAFE.DB records.
struct EspeciesEspelho
{
    bool dia = false;
    bool ds = false;
    bool dsIndustria = false;
    bool dsMee = false;
    bool cafe = false;
};

// How the declarations are chosen: by month, by taxpayer or one by one.
enum class ModoEspelho
{
    Periodo,
    Contribuinte,
    Documento
};

struct SelecaoEspelho
{
    ModoEspelho modo = ModoEspelho::Periodo;
    QString mes;               // me_MMAARef as typed ("99/9999")
    QStringList contribuintes; // selected lines of lb_Contr, in list order
    QStringList documentos;    // selected lines of lb_Doc, in list order
    EspeciesEspelho especies;
};

struct EspelhoEmitido
{
    QString titulo;     // job title
    QString inscricao;  // as stored
    QString referencia; // MM/AAAA
};

// The selection behind "Parâmetros para Emissão de Espelho das Declarações"
// (F_Espelho): the lists it shows and the mirrors it prints, one job each, from
// the program's own tables.
class EmissaoEspelhos
{
public:
    EmissaoEspelhos(store::Database &db, TabelasRecibo &tabelas) : m_db(db), m_tabelas(tabelas) {}

    // lb_Contr: each taxpayer in key order, the 12-character inscrição, two blanks, the name.
    QStringList linhasContribuintes() const;
    // lb_Doc: the declarations of the ticked kinds (DIA-ICMS, DS, DS Indústria,
    // DS-MEE/EPPE, coffee, each in key order) of month `refDoc` (MM/AAAA), or all
    // of them when it is empty: inscrição (12), two blanks, MM/AAAA, kind text.
    QStringList linhasDocumentos(const EspeciesEspelho &especies, const QString &refDoc) const;

    // Leaving a month edit: "" and "/" stay empty; otherwise "01/" + the text must
    // read as a date and the month comes back as MM/AAAA. Throws UserError
    // "Referência Inválida".
    static QString sairMes(const QString &texto);
    // The month of the printing by month: a one-digit month gets a leading "0", a
    // two-digit year the prefix "20" (or "19" before 2000); months outside
    // 01..12 and years before 1990 throw UserError "Referência Invalida".
    static QString normalizarMes(const QString &texto);

    // Prints one mirror per selected declaration on `canvas` and tells the user
    // "Espelho(s) Impresso(s) corretamente!". Throws UserError "Nenhum documento
    // selecionado para Impressão" when nothing was selected (mirrors already
    // printed stay printed). By month, `selecao.mes` is rewritten as MM/AAAA.
    QList<EspelhoEmitido> imprimir(Canvas &canvas, SelecaoEspelho &selecao, Prompter &prompter);
    // The same through a window's printing (printer, PDF file or preview): the
    // message comes once the print ended; nothing when the user cancelled it.
    QList<EspelhoEmitido> imprimir(const Impressao &impressao, SelecaoEspelho &selecao, Prompter &prompter);

private:
    QList<EspelhoEmitido> desenhar(Canvas &canvas, SelecaoEspelho &selecao);
    void imprimirPassos(Canvas &canvas, const EspeciesEspelho &especies, const QString &inscricao,
                        const QString &mes, QList<EspelhoEmitido> &emitidos);
    void imprimirLinhaDocumento(Canvas &canvas, const QString &linha, QList<EspelhoEmitido> &emitidos);

    store::Database &m_db;
    TabelasRecibo &m_tabelas;
};

} // namespace diads::reports
