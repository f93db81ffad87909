#pragma once

#include "documents/relatorio_pendencias.h"
#include "registry/saidas_acumuladas.h"
#include "support/fake_prompter.h"
#include "support/registros_dia.h"

#include <QStringList>
#include <QVariantMap>

// Builders of the pending-verification tests: a declaration with its lines in
// one call, the VRTE of a range of months, and the report as the window lists it.

namespace diads::test {

// A declaration of kIe. In `campos`: DIATIPO and STTIPO as ints (an invalid
// QVariant empties them), dates, texts, and money as doubles. `linhas` maps a
// line number to its values VLCONTABIL .. VLOUTROS (invalid variants stay empty).
inline void gravarDeclaracaoVerificada(store::Database &db, const QString &dtref, const QVariantMap &campos,
                                       const QVariantMap &linhas = {})
{
    dia::DeclaracaoDia d = dia::DeclaracaoDia::nova(kIe, *MesReferencia::fromMMAAAA(dtref));
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const QVariant &v = it.value();
        if (!v.isValid())
            d.limpar(it.key());
        else if (it.key() == QLatin1String("DIATIPO"))
            d.setTipo(static_cast<DiaTipo>(v.toInt()));
        else if (it.key() == QLatin1String("STTIPO"))
            d.setForma(static_cast<FormaApresentacao>(v.toInt()));
        else if (v.typeId() == QMetaType::QDate)
            d.setData(it.key(), v.toDate());
        else if (v.typeId() == QMetaType::QString)
            d.setTexto(it.key(), v.toString());
        else
            d.setValor(it.key(), Money(v.toDouble()));
    }
    d.gravar(db);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        gravarLinha(db, dtref, it.key(), it.value().toList());
}

// The VRTE `valor` for every month from `de` to `ate` (AAAAMM) except `sem`.
inline void gravarVrtes(store::Database &db, const QString &de, const QString &ate, double valor,
                        const QStringList &sem = {})
{
    for (MesReferencia m = *MesReferencia::fromAAAAMM(de); m <= *MesReferencia::fromAAAAMM(ate);
         m = m.addMonths(1)) {
        if (!sem.contains(m.toAAAAMM()))
            gravarVrte(db, m.toAAAAMM(), valor);
    }
}

// Campos 25 to 33 filled with `valor`.
inline QVariantMap custos(double valor = 0.0)
{
    QVariantMap m;
    for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                              "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
        m.insert(QString::fromLatin1(campo), valor);
    return m;
}

inline QVariantMap unir(QVariantMap a, const QVariantMap &b)
{
    a.insert(b);
    return a;
}

// The full report: the lines of the errors and of the observations, and how many of each.
inline QStringList relatorio(const QStringList &erros, int contadorErros, const QStringList &observacoes = {},
                             int contadorObservacoes = 0)
{
    return QStringList{QStringLiteral("Erros")} + erros +
           QStringList{QString(), QStringLiteral("Total de Erros        ===>%1").arg(contadorErros, 5),
                       QString(), QStringLiteral("Observações")} +
           observacoes +
           QStringList{QString(), QStringLiteral("Total de Observações  ===>%1").arg(contadorObservacoes, 5)};
}

// Records what the verification asked of the report window and answers from `resposta`.
class JanelaFalsa : public FakePrompter
{
public:
    bool pendingReport(const QString &inscricao, const QStringList &linhas, bool comCancelar) override
    {
        ++vezes;
        this->inscricao = inscricao;
        this->linhas = linhas;
        this->comCancelar = comCancelar;
        return resposta;
    }

    bool resposta = true;
    int vezes = 0;
    QString inscricao;
    QStringList linhas;
    bool comCancelar = false;
};

} // namespace diads::test
