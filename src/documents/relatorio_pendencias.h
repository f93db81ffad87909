#pragma once

#include "core/tipo_documento.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace diads {

class Prompter;

// The frame of every pending-verification report, one definition each.
inline constexpr const char *kLinhaErros = "Erros";
inline constexpr const char *kLinhaObservacoes = "Observações";
inline constexpr const char *kTotalErros = "Total de Erros        ===>";
inline constexpr const char *kTotalObservacoes = "Total de Observações  ===>";
// The DS-MEE/EPPE report closes without "Total de".
inline constexpr const char *kTotalObservacoesSimplificada = "Observações  ===>";

// The report of one pending verification as the window F_Pend lists it:
// "Erros", the error lines, an empty line and the errors total, an empty line
// and "Observações", the observation lines, an empty line and the observations
// total. An error or observation is one or more lines (the first starting ". ",
// the others two spaces) and counts once. Every verification (DIA-ICMS/DS,
// DS-MEE/EPPE, coffee) builds one.
class RelatorioPendencias
{
public:
    // `rotuloTotalObservacoes`: "Total de Observações  ===>" for the DIA-ICMS/DS,
    // "Observações  ===>" for the DS-MEE/EPPE.
    explicit RelatorioPendencias(const char *rotuloTotalObservacoes = kTotalObservacoes);

    void erro(const QStringList &linhas);
    void observacao(const QStringList &linhas);

    // ContadorErros and ContadorObservacoes of the verification.
    int contadorErros() const { return m_contadorErros; }
    int contadorObservacoes() const { return m_contadorObservacoes; }
    bool vazio() const { return m_contadorErros == 0 && m_contadorObservacoes == 0; }

    // Every line of the report, in window order.
    QStringList linhas() const;

private:
    const char *m_rotuloTotalObservacoes;
    QStringList m_erros;
    QStringList m_observacoes;
    int m_contadorErros = 0;
    int m_contadorObservacoes = 0;
};

// A total line: the label followed by the count right-aligned in five characters
// ("Total de Erros        ===>   12").
QString linhaTotal(const char *rotulo, int total);

// Shows the report (the pending-report window of the Prompter) as the caller's
// mode asks: interactive (the main window) always, without "Cancelar"; otherwise
// (diskette generation) only when there is an error or an observation, with both
// buttons. False only when the window was shown and closed other than with "OK".
bool apresentarPendencias(Prompter &prompter, const QString &inscricao, const RelatorioPendencias &relatorio,
                          bool interativo);

// What a pending verification (VerificarPendenciasDIA, VerificarPendenciasSimplificada,
// VerificarPendenciasCafe) leaves to its caller: the system's ContadorErros and
// ContadorObservacoes among them.
struct ResultadoVerificacao
{
    // False only when the window was shown and closed other than with "OK".
    bool aceito = true;
    bool encontrada = true;
    int contadorErros = 0;
    int contadorObservacoes = 0;
    QStringList linhas; // the report; empty when the declaration does not exist
};

// A verification's report shown as `interativo` asks (apresentarPendencias), and
// what the caller reads afterwards; no report: the declaration does not exist,
// nothing is shown and it is accepted.
ResultadoVerificacao apresentarResultado(const std::optional<RelatorioPendencias> &relatorio,
                                         const QString &inscricao, bool interativo, Prompter &prompter);

// One declaration of a month's batch verification and its report.
struct VerificacaoDeclaracao
{
    QString inscricao;
    // What the record is (a KADDIA.DB record with an empty kind reads as DIA-ICMS).
    EspecieDocumento especie = EspecieDocumento::DiaIcms;
    RelatorioPendencias relatorio;
};

// The batch order: by inscrição, the kinds of one taxpayer in the order they were verified.
void ordenarPorInscricao(QList<VerificacaoDeclaracao> &verificadas);

} // namespace diads
