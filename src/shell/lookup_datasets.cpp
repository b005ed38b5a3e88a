/*
 * Holds the catalogue of shared lookup queries as plain data: a name, a list source, a statement
 * and the parameters to bind. Three small builders cover the usual shapes (filtered by company, by
 * company and period, or not at all), and makeDatasets writes out the few statements that fit none
 * of them. The two name lists then pick from that catalogue by dataset name for the login and for
 * the reopening after it. No query runs here, and the strings in all three lists have to agree
 * letter for letter.
 */
#include "shell/lookup_datasets.h"

namespace zitra::shell {

namespace {

// A namespace-scope object, so lookupDatasets() must not be called before this file's static
// initialisation has run.
const QString kCompany = QStringLiteral("XSIRKOD");

// The table name is put into the text because a placeholder can stand only for a value; SIRKOD
// stays a placeholder. For example, ("GRUPT", "GRUPD", "grup", "ADI") gives SELECT * FROM `grup`
// WHERE SIRKOD = ? ORDER BY ADI. Without orderBy the row order is left to the server.
LookupDataset companyTable(const char* name, const char* dataSource, const char* table,
                           const char* orderBy = nullptr) {
    QString sql = QStringLiteral("SELECT * FROM `%1` WHERE SIRKOD = ?").arg(QString::fromUtf8(table));
    if (orderBy)
        sql += QStringLiteral(" ORDER BY ") + QString::fromUtf8(orderBy);
    return {QString::fromUtf8(name), QString::fromUtf8(dataSource), sql, {kCompany}};
}

// The three parameter names follow the order of the three placeholders; changing one order without
// the other would bind values to the wrong columns.
LookupDataset periodTable(const char* name, const char* dataSource, const char* table) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(dataSource),
            QStringLiteral("SELECT * FROM `%1` WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ?")
                .arg(QString::fromUtf8(table)),
            {kCompany, QStringLiteral("XDONEM"), QStringLiteral("XDONEMKODU")}};
}

// No placeholder, hence the empty parameter list: the rows are the same whichever company is
// chosen.
LookupDataset codeTable(const char* name, const char* dataSource, const char* table) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(dataSource),
            QStringLiteral("SELECT * FROM `%1`").arg(QString::fromUtf8(table)),
            {}};
}

// Dataset names are not table names: `rotatanimi` is the table behind ROTA, while the dataset
// rotatanimi reads `satiselemanibazindarotatanimi`. Two datasets may also read one table: SIRKETT
// lists every `sirket` row and subeler only those of the company, and firmat and firma differ only
// in sorting by FIRMAADI or FIRKOD. In yetkiq the user comes before the company, as its statement
// has them.
std::vector<LookupDataset> makeDatasets() {
    std::vector<LookupDataset> list{
        companyTable("SATICIT", "SATICID", "satici"),
        companyTable("DepoT", "DepoD", "ambar"),
        companyTable("TGRUP", "TGRUPD", "ticarigrup"),
        companyTable("fgrup", "fgrupd", "fgrup"),
        companyTable("KASATANIMT", "KASATANIMD", "kasatnm"),
        companyTable("HESAPTURUT", "HESAPTURUD", "hesapturu", "ADI"),
        companyTable("GRUPT", "GRUPD", "grup", "ADI"),
        companyTable("DOVIZTURT", "DOVIZTURTD", "doviztur"),
        companyTable("Bankat", "Bankatd", "banka"),
        companyTable("BIRIMT", "BIRIMD", "birim"),
        companyTable("dep", "depd", "deprtman", "KODU"),
        companyTable("TYERLESIM", "DYERLESIM", "yerlesim"),
        companyTable("HIZMETKARTI", "HIZMETKARTID", "hizmetkarti"),
        companyTable("rotatanimi", "rotatanimid", "satiselemanibazindarotatanimi"),
        companyTable("masraf", "masrafd", "uretim_masraftanimi"),
        companyTable("bolum", "dbolum", "bolumtanimi"),
        companyTable("isyeri", "disyeri", "isyeritanimi"),
        companyTable("ROTA", "ROTAD", "rotatanimi"),
        companyTable("isistasyonu", "isistasyonud", "uretimyerleri"),
        companyTable("uretim_araclari", "uretim_araclarid", "uretim_aractanimi"),
        periodTable("GENELGIDERT", "GENELGIDERD", "genelgiderkarti"),
        periodTable("maliyettakvimit", "maliyettakvimid", "maliyettakvimi"),
        companyTable("STOKT", "STOKD", "stok", "ADI"),
        companyTable("kullanici", "kullanicid", "user"),
        companyTable("subeler", "", "sirket"),
        {QStringLiteral("firmat"),
         QStringLiteral("firmad"),
         QStringLiteral("SELECT * FROM `firma` WHERE SIRKOD = ? AND FIRKOD = ? AND DURUMU = 'Aktif' "
                        "ORDER BY FIRMAADI"),
         {kCompany, QStringLiteral("XFIRKOD")}},
        {QStringLiteral("firma"),
         QStringLiteral("DataSource2"),
         QStringLiteral("SELECT * FROM `firma` WHERE SIRKOD = ? AND FIRKOD = ? AND DURUMU = 'Aktif' "
                        "ORDER BY FIRKOD"),
         {kCompany, QStringLiteral("XFIRKOD")}},
        {QStringLiteral("yetkiq"),
         QString(),
         QStringLiteral("SELECT * FROM `yet` WHERE KULLANICI = ? AND SIRKOD = ?"),
         {QStringLiteral("XKULLANICI"), kCompany}},
        codeTable("SIRKETT", "SIRKETD", "sirket"),
        codeTable("parametre", "", "parametreler"),
        codeTable("TFIS", "DFIS", "fistur"),
        codeTable("TISLEM", "DISLEM", "islemtur"),
        codeTable("ODM", "ODMD", "odmtur"),
        codeTable("STOKTIP", "STOKTIPD", "malzemetip"),
        codeTable("olcubirimi", "olcubirimd", "olcubirimler"),
        codeTable("ILTANIMI", "ILTANIMID", "iltanimi"),
        codeTable("ILCETANIMI", "ILCETANIMID", "ilcetanimi"),
        codeTable("Mahalle", "Mahalled", "mahaletanimi"),
        codeTable("sozlesme", "sozlesmed", "sozlesmebahce"),
    };
    return list;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<LookupDataset>& lookupDatasets() {
    static const std::vector<LookupDataset> datasets = makeDatasets();
    return datasets;
}

// Names datasets, not tables. masraf and TGRUP are absent here and appear only in
// companyReopenOrder.
const QStringList& loginDatasets() {
    static const QStringList names{
        QStringLiteral("SIRKETT"),    QStringLiteral("kullanici"),  QStringLiteral("parametre"),
        QStringLiteral("TFIS"),       QStringLiteral("TYERLESIM"),  QStringLiteral("ODM"),
        QStringLiteral("TISLEM"),     QStringLiteral("olcubirimi"), QStringLiteral("STOKTIP"),
        QStringLiteral("Mahalle"),    QStringLiteral("ILTANIMI"),   QStringLiteral("ILCETANIMI"),
        QStringLiteral("GRUPT"),      QStringLiteral("STOKT"),      QStringLiteral("firmat"),
        QStringLiteral("fgrup"),      QStringLiteral("firma"),      QStringLiteral("DOVIZTURT"),
        QStringLiteral("Bankat"),     QStringLiteral("dep"),        QStringLiteral("HESAPTURUT"),
        QStringLiteral("KASATANIMT"), QStringLiteral("BIRIMT"),     QStringLiteral("SATICIT"),
        QStringLiteral("yetkiq"),     QStringLiteral("DepoT"),
    };
    return names;
}

// Leaves out seven of the login's datasets: SIRKETT, kullanici, parametre, STOKT, firmat, firma
// and yetkiq. It does include tables without a company filter, such as ODM and TFIS.
const QStringList& companyReopenOrder() {
    static const QStringList names{
        QStringLiteral("GRUPT"),      QStringLiteral("HESAPTURUT"), QStringLiteral("masraf"),
        QStringLiteral("dep"),        QStringLiteral("DepoT"),      QStringLiteral("SATICIT"),
        QStringLiteral("TYERLESIM"),  QStringLiteral("fgrup"),      QStringLiteral("TGRUP"),
        QStringLiteral("BIRIMT"),     QStringLiteral("KASATANIMT"), QStringLiteral("Bankat"),
        QStringLiteral("STOKTIP"),    QStringLiteral("olcubirimi"), QStringLiteral("ODM"),
        QStringLiteral("TISLEM"),     QStringLiteral("TFIS"),       QStringLiteral("ILTANIMI"),
        QStringLiteral("ILCETANIMI"), QStringLiteral("Mahalle"),    QStringLiteral("DOVIZTURT"),
    };
    return names;
}

}  // namespace zitra::shell
