/*
 * Collects the error and observation entries of one pending verification and lays them out in
 * window order, then shows the report through the Prompter and packs counts and lines into a
 * ResultadoVerificacao for the caller. The counters count entries, not lines, so a three-line
 * error adds one.
 */
#include "documents/relatorio_pendencias.h"

#include "core/prompter.h"

#include <algorithm>

namespace diads {

RelatorioPendencias::RelatorioPendencias(const char *rotuloTotalObservacoes)
    : m_rotuloTotalObservacoes(rotuloTotalObservacoes)
{
}

void RelatorioPendencias::erro(const QStringList &linhas)
{
    m_erros << linhas;
    // One entry is counted once, however many lines it has.
    ++m_contadorErros;
}

void RelatorioPendencias::observacao(const QStringList &linhas)
{
    m_observacoes << linhas;
    ++m_contadorObservacoes;
}

QStringList RelatorioPendencias::linhas() const
{
    QStringList todas;
    // Leaves room for the frame lines (headers, blanks and totals) besides the entries.
    todas.reserve(m_erros.size() + m_observacoes.size() + 8);
    todas << QString::fromUtf8(kLinhaErros) << m_erros << QString()
          << linhaTotal(kTotalErros, m_contadorErros) << QString() << QString::fromUtf8(kLinhaObservacoes)
          << m_observacoes << QString() << linhaTotal(m_rotuloTotalObservacoes, m_contadorObservacoes);
    return todas;
}

QString linhaTotal(const char *rotulo, int total)
{
    // Field width 5 pads on the left with spaces; a total over five digits widens the line rather
    // than being cut.
    return QString::fromUtf8(rotulo) + QStringLiteral("%1").arg(total, 5);
}

bool apresentarPendencias(Prompter &prompter, const QString &inscricao, const RelatorioPendencias &relatorio,
                          bool interativo)
{
    // In non-interactive mode an empty report is not shown and counts as accepted.
    if (!interativo && relatorio.vazio())
        return true;
    // !interativo asks for the Cancelar button as well; the window's answer is the result.
    return prompter.pendingReport(inscricao, relatorio.linhas(), !interativo);
}

ResultadoVerificacao apresentarResultado(const std::optional<RelatorioPendencias> &relatorio,
                                         const QString &inscricao, bool interativo, Prompter &prompter)
{
    ResultadoVerificacao resultado;
    // No report means the declaration was not found; aceito stays true and the counters stay zero.
    if (!relatorio) {
        resultado.encontrada = false;
        return resultado;
    }
    resultado.contadorErros = relatorio->contadorErros();
    resultado.contadorObservacoes = relatorio->contadorObservacoes();
    resultado.linhas = relatorio->linhas();
    resultado.aceito = apresentarPendencias(prompter, inscricao, *relatorio, interativo);
    return resultado;
}

void ordenarPorInscricao(QList<VerificacaoDeclaracao> &verificadas)
{
    // stable_sort keeps the verification order among entries with the same inscricao.
    std::stable_sort(verificadas.begin(), verificadas.end(),
                     [](const VerificacaoDeclaracao &a, const VerificacaoDeclaracao &b) {
                         return a.inscricao < b.inscricao;
                     });
}

} // namespace diads
