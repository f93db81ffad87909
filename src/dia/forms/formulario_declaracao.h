#pragma once

#include "shell/forms/db_edit.h"

#include <functional>

class QCloseEvent;
class QLabel;
class QWidget;

namespace diads {
class DocumentForm;
class DocumentoAberto;
class Prompter;
class TF_Princip;
struct Contribuinte;
} // namespace diads

namespace diads::dia {

// What every declaration form (F_Dia, F_Ds, F_Cafe) does the same way around its record.

// The head of a declaration form: its title, the reference edit (MM/AAAA with the
// mask "!99/9999;1;_", disabled until the form is handed a month, its exit rule
// run on every exit) and the VRTE panel p_UFIR (hidden by a form without VRTE).
struct CabecalhoDeclaracao
{
    QWidget *painel = nullptr;
    forms::DbEdit *referencia = nullptr;
    QLabel *vrte = nullptr;
};
CabecalhoDeclaracao criarCabecalho(const QString &titulo, const QString &nomeReferencia, Prompter &prompter,
                                   forms::DbEdit::ExitRule regra);
// The hand-over of a month: the reference edit enabled, filled with `refMMAAAA`
// (MM/AAAA), focused, and its exit rule run once.
void entregarReferencia(const CabecalhoDeclaracao &cabecalho, const QString &refMMAAAA);
// Its widths and heights in the fonts the controls ended up with.
void ajustarCabecalho(const CabecalhoDeclaracao &cabecalho);

// Puts `form` in the main window as a maximised MDI child, hands it the taxpayer
// (DocumentoAberto::abrir) and grows the main window when a large font needs it.
void mostrarFormulario(TF_Princip &principal, QWidget *form, DocumentForm &documento, const Contribuinte &c);

// The form's window goes away once control returns (its MDI window with it).
void descartarFormulario(QWidget *form);

// closeEvent: a form that ran close() goes; closing its window otherwise is
// FecharDocumento, which closes the form.
void fecharPelaJanela(QCloseEvent *event, bool fechado, DocumentoAberto &documento, Prompter &prompter);

// Stores what is being typed in the form's focused control (the reference edit
// excepted: its exit rule opens a month); false when the control refused it.
bool confirmarControleEmFoco(QWidget *form, const QWidget *referencia);

// The exit rule of the reference edit, the same in every declaration form: nothing
// to do while a declaration is open or the document is closing; otherwise `sair`
// opens the typed month, and a refusal leaves the edit showing the normalised text.
template <typename Declaracao, typename Sair>
QVariant sairDaReferencia(Declaracao &declaracao, bool fechandoDocumento, forms::DbEdit &referencia,
                          const QString &digitada, Sair sair)
{
    if (declaracao.aberto() || fechandoDocumento)
        return digitada;
    try {
        sair();
    } catch (...) {
        referencia.setValue(declaracao.textoReferencia());
        throw;
    }
    return declaracao.textoReferencia();
}

// "Verificar Pendências" after the pending edits were posted: the verification
// posts its corrections, so the record is read again, also when it failed.
void verificarEReler(const std::function<void()> &verificacao, const std::function<void()> &reler);

} // namespace diads::dia
