#pragma once

#include <QDialog>

namespace diads {
class Prompter;
namespace forms {
class DbGrid;
class DbNavigator;
} // namespace forms
namespace store {
class Record;
}
} // namespace diads

namespace diads::cafe {

class DocumentoCafe;
struct Certificado;

// F_Certific ("Certificados de Origem/Aproveitamento"): the certificates of the
// coffee item the document has in edit, in order of number. Each row is checked
// and stored by the document as it is posted, and deleted at once; the item then
// has to be stored again (alterou()). "Fechar" stores a pending row first and
// stays open when it is refused; "Cancelar" drops it.
class TF_Certific : public QDialog
{
    Q_OBJECT
public:
    TF_Certific(DocumentoCafe &documento, Prompter &prompter, QWidget *parent = nullptr);

    // A certificate was stored or deleted.
    bool alterou() const { return m_alterou; }
    forms::DbGrid *grade() const { return m_grade; }

    // OKBtn.
    void fechar();

Q_SIGNALS:
    // F1 on the grid: the topic of the current column.
    void ajudaPedida(const QString &topico);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void recarregar();
    store::Record registro(const Certificado &c) const;
    // A new row at the end of the grid.
    void novaLinha();
    void excluir();
    // The pending row is a new one nothing was typed into.
    bool linhaNovaVazia() const;

    DocumentoCafe &m_documento;
    Prompter &m_prompter;
    forms::DbGrid *m_grade;
    forms::DbNavigator *m_navegador;
    bool m_alterou = false;
};

} // namespace diads::cafe
