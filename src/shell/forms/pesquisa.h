#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace diads::store {
class Database;
}

namespace diads {

// F_Pesquisa ("Selecionar"): the shared selection window. Its rows come from the
// query q_pesq on the data folder (by default the operation codes of Codigos.DB in
// code order; the caller may give its own text) or are handed in already read. The
// caller names the field searched while the user types and reads the chosen row
// after OK. Typing locates, without regard to case and by prefix, the first row
// whose field starts with the text; the text is only compared with the rows held
// here, never put into SQL.
class TF_Pesquisa : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Pesquisa(QWidget *parent = nullptr);

    // q_pesq's default text.
    static QString consultaPadrao();
    // Runs the query (a text of the program's own, never typed by the user) and
    // shows its rows. Columns are titled with the catalogue labels of the
    // reference tables' fields ("Cod.", "Operações"), or with their names; the
    // default query searches CDCONTROLE. Throws the store's StoreError.
    void consultar(store::Database &db, const QString &consulta = consultaPadrao());

    // Field names (also the column titles until setTitulos) and the rows' values.
    void setRegistros(const QStringList &campos, const QList<QStringList> &linhas);
    void setTitulos(const QStringList &titulos);
    void setLarguraColuna(int coluna, int largura);
    // The field searched; the edit takes at most `tamanho` characters (0: no limit).
    void setCampoPesquisa(const QString &campo, int tamanho = 0);

    // Row under the cursor, -1 when there are no rows.
    int linhaAtual() const;
    // Value of `campo` (field name, any case) in the current row.
    QString valor(const QString &campo) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int coluna(const QString &campo) const;
    void ed_PesqChange(const QString &texto);

    QStandardItemModel *m_modelo;
    QTableView *m_grade;
    QLineEdit *m_pesq;
    QLabel *m_rotulo;
    QStringList m_campos;
    QString m_campoPesquisa;
};

} // namespace diads
