#pragma once

#include "dua/preenchimento_dua.h"
#include "reports/forms/impressao.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace diads {

class Prompter;

namespace reports {
class Canvas;
}

// F_DUA ("Documento Único de Arrecadação - DUA"): the boxes of the payment
// document over PreenchimentoDua. Each edit forwards its exit to the rule of the
// same name; a refusal is shown, the edit gets its stored value back and keeps
// the focus. "Imprimir DUA" prints on the canvas `abrirCanvas` gives (nothing
// when it gives none, the user having cancelled) and stays open for another print.
class TF_Dua : public QDialog
{
    Q_OBJECT
public:
    using AbrirCanvas = std::function<std::unique_ptr<reports::Canvas>()>;

    TF_Dua(dua::PreenchimentoDua preenchimento, Prompter &prompter, AbrirCanvas abrirCanvas = {},
           QWidget *parent = nullptr);
    ~TF_Dua() override;

    const dua::PreenchimentoDua &preenchimento() const { return m_p; }

private:
    QLineEdit *edit(const QString &name, int maxLength = 0);
    // Gives `edit` a mask as the system writes it ("!99/99/9999;1;_").
    static void mascarar(QLineEdit *edit, const QString &mascara);
    // Runs a rule; on refusal shows it, refreshes the boxes and focuses `foco`.
    void regra(QWidget *foco, const std::function<void()> &acao);
    void mostrar();
    void ajustarMedidas();
    void OKBtnClick();
    // "Impressora": the printer set-up (dg_SetPrinter); later prints go to the printer and page chosen there.
    void BitBtn1Click();

    dua::PreenchimentoDua m_p;
    Prompter &m_prompter;
    AbrirCanvas m_abrirCanvas;
    reports::ImpressaoJanela m_impressora;
    QGridLayout *m_linha01;
    QComboBox *m_contribuinte;
    QLineEdit *m_razaoSocial;
    QLineEdit *m_endereco;
    QComboBox *m_municipio;
    QLineEdit *m_uf;
    QLineEdit *m_telefone;
    QPlainTextEdit *m_informacoes;
    QLineEdit *m_referencia;
    QLineEdit *m_vencimento;
    QComboBox *m_tipo;
    QLineEdit *m_identificacao;
    QComboBox *m_receita;
    QLineEdit *m_cdMunicipio;
    QLineEdit *m_documentoDebito;
    QList<std::pair<dua::CampoDua, QLineEdit *>> m_valores; // the amount edits
    QLineEdit *m_total;
};

} // namespace diads
