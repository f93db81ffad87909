#pragma once

#include <QString>
#include <QStringList>

namespace diads::dia {

class RelatorioPendencias;

// The report window F_Pend as the verifications see it. The windows implement it
// with TF_Pend; tests and dia-ds-cli with their own.
class JanelaPendencias
{
public:
    virtual ~JanelaPendencias() = default;

    // Shows the finished report modally, titled "Pendências Verificadas [" +
    // inscrição + "]", with "OK" and, when `comCancelar`, "Cancelar". True when
    // it was closed with "OK".
    virtual bool mostrar(const QString &inscricao, const QStringList &linhas, bool comCancelar) = 0;
};

// The title while the report is built, and once it is complete.
QString tituloVerificando();
QString tituloVerificadas(const QString &inscricao);

// Shows the report as the caller's mode asks: interactive (the main window)
// always, without "Cancelar"; otherwise (diskette generation) only when there is
// an error or an observation, with both buttons. False only when the window was
// shown and closed other than with "OK".
bool apresentarPendencias(JanelaPendencias &janela, const QString &inscricao,
                          const RelatorioPendencias &relatorio, bool interativo);

} // namespace diads::dia
