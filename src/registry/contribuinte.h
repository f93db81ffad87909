#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace diads::store {
class FieldRef;
class Record;
} // namespace diads::store

namespace diads {

// The fields of KADCONTR.DB, looked up in the catalogue once (see store::FieldRef).
namespace kadcontr {
extern const store::FieldRef NRINSCEST, DSRAZAOSOC, NRTELEFONE, NRFAX, NMREPLEGAL, CDQUALIFIC, TPDOC, STCAFE,
    NRCPF, DSENDERECO, CDMUNICIP, CNPJ;
// Every reference above, for the test that resolves them all.
QList<const store::FieldRef *> todos();
} // namespace kadcontr

// A taxpayer of KADCONTR.DB as a plain value, with the catalogue's fields. The
// register dialog edits a copy: the masked edits (IE, CNPJ, CPF) hold their text
// as the mask gives it, blanks included.
struct Contribuinte
{
    QString nrInscEst; // "081.234.56-7"
    QString dsRazaoSoc;
    QString nrTelefone; // digits only
    QString nrFax;
    QString nmRepLegal;
    int cdQualific = 0;       // index into qualificacoes()
    std::optional<int> tpDoc; // kTpDocDia, kTpDocDsMee; none while no type is chosen
    QString stCafe = QStringLiteral("N");
    QString nrCpf;
    QString dsEndereco;
    QString cdMunicip;
    QString cnpj;

    // A new taxpayer as the dialog starts it: the three masked edits blank,
    // qualification "Sócio-Gerente", no declaration type, coffee unticked.
    static Contribuinte novo();
    static Contribuinte fromRecord(const store::Record &record);
    // Writes every field into a KADCONTR.DB record.
    void toRecord(store::Record &record) const;

    bool declaraCafe() const { return stCafe == QLatin1String("S"); }
    // The "Doc." column: "DIA e DS" or "DS-MEE", with "/CAFÉ" for a coffee taxpayer.
    QString doc() const;
    // The consult combo's entry (Descricao): NRINSCEST, a blank, DSRAZAOSOC.
    QString descricao() const;
};

// Edit mask of the telephone and fax edits (digits stored).
inline constexpr const char *kMascaraTelefone = "!\\(999\\)9999-9999;0; ";

// CDQUALIFIC labels, by index: "Sócio-Gerente", "Titular", "Diretor", "Procurador".
const QStringList &qualificacoes();

} // namespace diads
