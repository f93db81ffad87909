#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace diads {

class Prompter;
class Progress;

namespace carga {
class EscolhaArquivo;
}

// F_Import ("Importar Arquivo"): page "Origem" chooses the load file, page "Ok"
// names it, runs the import (carga::ImportacaoCarga) once and shows its log,
// ending with what the tables gained ("Importadas: 1 DIA-ICMS, 0 DS-MEE/EPPE,
// 0 Café"), which the file's own counts do not say. The window only forwards:
// the data folder's tables are opened for the import and closed when it ends.
class TF_Import : public QDialog
{
    Q_OBJECT
public:
    TF_Import(QString pastaDados, Prompter &prompter, Progress &progresso, QWidget *parent = nullptr);

private:
    void cb_AvancarClick();
    void cb_VoltarClick();
    void cb_ConcluiClick();

    QString m_pastaDados;
    Prompter &m_prompter;
    Progress &m_progresso;
    QString m_arquivo;
    QStackedWidget *m_paginas;
    carga::EscolhaArquivo *m_escolha;
    QPushButton *m_conclui;
    QPushButton *m_voltar;
    QPushButton *m_cancel;
    QLabel *m_lbArquivo;
    QPlainTextEdit *m_log;
};

} // namespace diads
