#pragma once

#include "core/clock.h"
#include "dia/declaracao_dia.h"
#include "store/tables.h"
#include "support/registros.h"

#include <QDir>

// Builders of the generation tests: documents that pass their verification (or
// not), in the month 03/2004, verified on 10/04/2004.

namespace diads::test {

inline const QString kMesGeracao = QStringLiteral("03/2004");

// A DIA-ICMS of `ie` for 03/2004 without errors; with `observacao` its campo 15
// gives one observation; with `erros` its quadro C is left empty (an error).
inline void gravarDiaGeracao(store::Database &db, const QString &ie, bool observacao = false,
                             bool erros = false)
{
    diads::clock().setToday(QDate(2004, 4, 10));
    dia::DeclaracaoDia d = dia::DeclaracaoDia::nova(ie, *MesReferencia::fromMMAAAA(kMesGeracao));
    d.setTipo(DiaTipo::DiaIcms);
    if (!erros) {
        for (const char *campo : {"VLAGUA", "VLENERG", "VLTELEF", "VLALUG", "VLRETIRADA", "VLTRIBFED",
                                  "VLCONTPREV", "VLTRIBMUN", "VLBRUFOLHA"})
            d.setValor(QString::fromLatin1(campo), Money(0.0));
    }
    if (observacao)
        d.setValor(u"VLMESSEG", Money(1.0));
    d.gravar(db);
}

// A coffee declaration of `ie` for 03/2004 with stocks, items and certificates.
inline void gravarCafeGeracao(store::Database &db, const QString &ie, int itens = 2, int certificados = 2)
{
    gravarCafe(db, ie, QStringLiteral("200403"), itens, certificados);
    db.exec(QStringLiteral("update deccafe set QTGLOBINI = 10, QTGLOBFIM = 10 where NRINSCEST = :ie"),
            {{QStringLiteral("ie"), ie}});
}

// Every entry of `pasta`, hidden ones included.
inline QStringList conteudo(const QString &pasta)
{
    QStringList nomes =
        QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    nomes.sort();
    return nomes;
}

} // namespace diads::test
