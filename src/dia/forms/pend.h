#pragma once

#include "dia/verificacao_janela.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace diads {

namespace store {
class Database;
}

// F_Pend: the report window of the pending verifications, created for one
// verification and freed afterwards. A fixed-size dialog, centred on the screen,
// titled "Verificando Pendências..." until the report is in; the framed list
// LB_Erro in a fixed-pitch font holds the report lines; "OK" (cb_OK, the default)
// and "Cancelar" (cb_Cancel, shown only when asked).
class TF_Pend : public QDialog, public dia::JanelaPendencias
{
    Q_OBJECT
public:
    explicit TF_Pend(QWidget *parent = nullptr);

    // Puts the report in the list, the title "Pendências Verificadas [inscrição]"
    // and the buttons of the mode, without waiting.
    void exibir(const QString &inscricao, const QStringList &linhas, bool comCancelar);
    // exibir, then waits; true when closed with "OK" (Esc, "Cancelar" and the
    // title bar's close give false).
    bool mostrar(const QString &inscricao, const QStringList &linhas, bool comCancelar) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_lista;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
};

// "Verificar Pendências" of the open DIA-ICMS/DS (and its tool button): runs
// VerificarPendenciasDIA for (inscrição, DTREF as MM/AAAA) with an F_Pend over
// `parent` and returns its result. The caller posts the record's pending edits
// before and reads it again afterwards (the verification posts its corrections).
// A StoreError propagates with nothing of the verification stored.
bool verificarPendenciasDiaNaJanela(store::Database &db, const QString &inscricao, const QString &dtref,
                                    bool interativo, QWidget *parent);

} // namespace diads
