#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace diads {

// F_Pend: the report window of the pending verifications (DIA-ICMS/DS, DS-MEE/EPPE
// and coffee), shown through the windows' Prompter, created for one
// verification and freed afterwards. A fixed-size dialog, centred on the screen,
// titled "Verificando Pendências..." until the report is in; the framed list
// LB_Erro in a fixed-pitch font holds the report lines; "OK" (cb_OK, the default)
// and "Cancelar" (cb_Cancel, shown only when asked).
class TF_Pend : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Pend(QWidget *parent = nullptr);

    // Puts the report in the list, the title "Pendências Verificadas [inscrição]"
    // and the buttons of the mode, without waiting.
    void exibir(const QString &inscricao, const QStringList &linhas, bool comCancelar);
    // exibir, then waits; true when closed with "OK" (Esc, "Cancelar" and the
    // title bar's close give false).
    bool mostrar(const QString &inscricao, const QStringList &linhas, bool comCancelar);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_lista;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
};

} // namespace diads
