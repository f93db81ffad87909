#pragma once

#include "delivery/relacao_midia.h"
#include "reports/forms/impressao.h"
#include "reports/tabelas_recibo.h"

#include <QDialog>

class QComboBox;

namespace diads {

class Prompter;

// The windows that print from a delivery medium: the drive list `Drive` (set to
// A: when shown), "OK" (OKBtn), "Visualizar" (VisualizarBtn, the same print in a
// preview) and "Cancelar" (CancelBtn). A refusal or a cancelled print keeps the
// window open; a print closes it. The work is entrega::EmissaoMidia's.
class JanelaMidia : public QDialog
{
    Q_OBJECT
public:
    // `impressao` replaces the window's printer and preview (tests); empty for both.
    // A print to PDF is saved as `relatorioPdf` of the day, in a dialog titled `tituloPdf`.
    JanelaMidia(const QString &titulo, const QString &tituloPdf, const QString &relatorioPdf,
                Prompter &prompter, reports::Impressao impressao, QWidget *parent);

protected:
    // Prints from the medium in `pastaMidia` through `impressao`; true when printed.
    virtual bool emitir(const QString &pastaMidia, const reports::Impressao &impressao) = 0;

    entrega::EmissaoMidia m_emissao;

private:
    Prompter &m_prompter;
    void imprimirPor(const reports::Impressao &impressao);

    reports::ImpressaoJanela m_impressora;
    reports::Impressao m_impressaoTeste;
    QComboBox *m_drive;
};

// F_Relac: the relation of the documents of a medium as generated ("Emitir
// Relação") or of one sent over the Internet ("Emitir Relação - Internet").
class TF_Relac : public JanelaMidia
{
    Q_OBJECT
public:
    TF_Relac(entrega::ModoRelacao modo, Prompter &prompter, QWidget *parent = nullptr,
             reports::Impressao impressao = {});

private:
    bool emitir(const QString &pastaMidia, const reports::Impressao &impressao) override;

    entrega::ModoRelacao m_modo;
};

// F_Recib ("Emitir Recibos"): one receipt of every declaration of a generated
// medium, with the layouts of the program's own tables in `dados`.
class TF_Recib : public JanelaMidia
{
    Q_OBJECT
public:
    TF_Recib(store::Database &dados, Prompter &prompter, QWidget *parent = nullptr,
             reports::Impressao impressao = {});

private:
    bool emitir(const QString &pastaMidia, const reports::Impressao &impressao) override;

    reports::TabelasRecibo m_tabelas;
};

} // namespace diads
