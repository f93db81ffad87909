#pragma once

#include "dia/campos_ds.h"
#include "dia/documento_ds.h"
#include "dia/forms/declaracao_dia_ds.h"

#include <memory>

class QFrame;
class QGridLayout;
class QLabel;
class QTableWidget;

namespace diads::forms {
class DbControl;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
} // namespace diads::forms

namespace diads::dia {

// F_Ds: the DS-MEE/EPPE declaration of one taxpayer, a maximised MDI child of
// the main window. The reference edit me_RefSimpl opens (or creates) the
// declaration; the notebook tn_simpl shows its pages "Saídas/Entradas" (quadros A
// and B), "Apuração do Imposto" (quadro C) and "Quadros D e E". Every amount in
// reais from campo 02 to 29 shows, beside its "Real" column, the same amount in
// the "VRTE" column. The controls are bound from camposDs() and
// linhasVencimentoDs() to a DataSource over DocumentoDs, which holds every rule;
// the window shows what comes back (values, locks, p_UFIR, the previous months
// of p_Ajuda) and shows refusals through the Prompter. What every declaration
// form shares is TF_Declaracao's, and what it shares with F_Dia TF_DeclaracaoDiaDs's.
class TF_Ds : public TF_DeclaracaoDiaDs
{
    Q_OBJECT
public:
    // `declaracao` works over `db`.
    TF_Ds(std::unique_ptr<store::Database> db, std::unique_ptr<DocumentoDs> declaracao,
          DocumentoAberto &documento, Ajuda &ajuda, Prompter &prompter, QWidget *parent = nullptr);
    ~TF_Ds() override;

    // Runs the page rule and goes to `pagina`; false when refused (the message was shown).
    bool mudarPagina(PaginaDs pagina);
    PaginaDs pagina() const;

    DocumentoDs &declaracao() { return *m_declaracao; }

    // DocumentForm
    TipoDocumento kind() const override { return TipoDocumento::DsMee; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A payment line of quadro E.
    struct ControlesVencimento
    {
        const LinhaVencimentoDs *linha;
        forms::DbLookupCombo *codigo;
        forms::DbEdit *vencimento;
        forms::DbEdit *valor;
    };

    QWidget *criarPaginaAB();
    QWidget *criarPaginaC();
    QWidget *criarPaginaDE();
    QWidget *criarAjuda();
    // The campos of `quadro` under the columns "Real" and "VRTE" of a new group box.
    QWidget *criarQuadro(QuadroDs quadro);
    void ajustarMedidas();
    void ligarRegras();

    // me_RefSimplExit
    void abrirMesDigitado(const QString &digitada) override;
    bool tn_simplChanging(int de, int para);
    void mostrarDeclaracao(bool abrindo) override;
    void focarReferencia();
    // p_Ajuda with the previous months of the year, or hidden.
    void mostrarAjuda(bool mostrar);
    // Takes the typed text of the focused control into the document, then posts
    // it; false when a value was refused.
    bool gravarPendentes() override;
    DadosDua dadosDua(int linha) const override;
    void relerDeclaracao() override;

    DocumentoDs *const m_declaracao;

    forms::DbRadioGroup *m_forma = nullptr;
    forms::DbEdit *m_receitaAcumulada = nullptr; // campo 01, where p_Ajuda opens
    QFrame *m_painelAjuda = nullptr;
    QTableWidget *m_gradeAjuda = nullptr;
    QLabel *m_totalAjuda = nullptr;
    QList<ControlesVencimento> m_vencimentos;
    QList<forms::DbControl *> m_controles;  // the controls the document locks
    QList<forms::DbControl *> m_calculados; // always read-only: calculated and VRTE columns
};

} // namespace diads::dia
