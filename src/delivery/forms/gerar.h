#pragma once

#include "core/progress.h"
#include "delivery/geracao/geracao_disquete.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace diads {

class Prompter;

namespace store {
class Database;
}

// F_Gerar ("Gerar Disquete" / "Gerar Disquete - ZEB"): the month's documents in
// InscEst, the choice, the drive and the options; OK runs the generation, whose
// work is entrega::GeracaoDisquete's. While it runs, the progress shows below the
// group box and "Cancelar" asks to cancel. A refusal is shown and the window
// stays open; a successful generation closes it.
class TF_Gerar : public QDialog
{
    Q_OBJECT
public:
    TF_Gerar(store::Database &dados, entrega::ModoGeracao modo, Prompter &prompter,
             QWidget *parent = nullptr);
    ~TF_Gerar() override;

    entrega::GeracaoDisquete &geracao() { return *m_geracao; }

protected:
    void reject() override;

private:
    // The progress area below the group box (l_Evento, Prog).
    class Progresso : public Progress
    {
    public:
        explicit Progresso(TF_Gerar &janela) : m_janela(janela) {}
        void start(const QString &label, int maximum) override;
        void step() override;
        void idle() override;
        void finish() override;

    private:
        TF_Gerar &m_janela;
    };

    void ME_RefExit();
    void QTPessoaClick();
    void OKBtnClick();
    void CancelBtnClick();
    void configClick();
    reports::Canvas *abrirImpressao();

    Prompter &m_prompter;
    Progresso m_progresso;
    std::unique_ptr<entrega::GeracaoDisquete> m_geracao;
    std::unique_ptr<QPrinter> m_impressora;    // set up by "Impressora"
    std::unique_ptr<reports::Canvas> m_canvas; // receipts and relation of this generation
    bool m_gerando = false;

    QLineEdit *m_ref;
    QRadioButton *m_selecionadas;
    QRadioButton *m_grupo;
    QListWidget *m_lista;
    QComboBox *m_drive;
    QCheckBox *m_recibo;
    QCheckBox *m_relacao;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QLabel *m_evento;
    QProgressBar *m_gauge;
};

} // namespace diads
