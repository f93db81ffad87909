#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;

namespace diads {

namespace store {
class Database;
}

// F_ConiNet ("Consultar Dados Enviados via Internet"): the recorded transfers
// newest first in `cbx_Contr` and the documents of the chosen one in `Grade`.
// The rows come from internet/consulta_envios.h.
class TF_ConiNet : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConiNet(store::Database &dados, QWidget *parent = nullptr);

private:
    void cbx_ContrChange();

    store::Database &m_dados;
    QComboBox *m_protocolos;
    QTableWidget *m_grade;
};

} // namespace diads
