#pragma once

#include <QString>
#include <QStringList>

namespace diads {

class DocumentoAberto;
class DocumentForm;
class Prompter;

// The application help file: which manual F1 and the help items open. Names are
// written as the system writes them ("Help\ICMS.HLP"), relative to the program
// folder C:\QUOR\DIA-DS; the help files ship with the program and are looked up
// there first, then in the installed data folders.
class Ajuda
{
public:
    explicit Ajuda(QStringList pastasInstaladas = pastasInstaladasPadrao());

    // <executable>/../share/dia-ds and the system data folders' dia-ds.
    static QStringList pastasInstaladasPadrao();

    const QString &arquivo() const { return m_arquivo; }
    void setArquivo(const QString &arquivo) { m_arquivo = arquivo; }

    // The help file of a document form: a DIA-ICMS/DS from 01/2003 uses the 2004
    // manual, earlier ones the old one; DS-MEE/EPPE and coffee have their own
    // (empty for a form of no kind).
    static QString arquivoDoDocumento(const DocumentForm &form);
    // AjustarAjuda: follows the form handed a reference; unchanged with none.
    void ajustar(const DocumentoAberto &documento);

    // Local path of a help file, or empty when no folder holds it.
    QString localizar(const QString &arquivo) const;
    // The folders searched for a help file, in the order they are searched, in
    // the platform's own form.
    QStringList pastasProcuradas(const QString &arquivo) const;

    // A help item: makes `arquivo` the help file and returns its local path (or
    // shows "Erro!" naming the folders searched and returns empty when it is
    // missing), then AjustarAjuda.
    QString abrir(const QString &arquivo, const DocumentoAberto &documento, Prompter &prompter);

private:
    QStringList m_pastasInstaladas;
    QString m_arquivo;
};

inline constexpr const char *kAjudaInicial = "Help\\ICMS.HLP";

} // namespace diads
