#include "labour/foreman_services.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_commands.h"

namespace zitra::labour {

namespace {

const QString kTable = QStringLiteral("cavusservis");
const QString kMovement = QStringLiteral("403");

// The columns a service window writes; SIRAKODU is the server's and the counter the write's own.
const QStringList& serviceColumns() {
    static const QStringList columns{"GIRISTARIHI",
                                     "GIRISKODU",
                                     "IRSALIYENO",
                                     "IRSALIYETARIHI",
                                     "PLAKA",
                                     "SOFORUNADI",
                                     "MALKODU",
                                     "MALADI",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "HESAPTURU",
                                     "FIRMAALTGRUP",
                                     "FIRMAALTGRUPKODU1",
                                     "FIRMAALTGRUPKODU2",
                                     "SATICIKODU",
                                     "BOLGE",
                                     "NETYUK",
                                     "NAKLIYEFIYATI",
                                     "NAKLIYETUTARI",
                                     "NAKKDV",
                                     "TOPLAMNAKLIYE",
                                     "ODENENNAKLIYE",
                                     "KALANNAKLIYE",
                                     "FATURATARIHI",
                                     "KONT",
                                     "FATNO",
                                     "ACIKLAMA",
                                     "TGKODU",
                                     "ODEMETARIHI"};
    return columns;
}

QVariantMap serviceKey(const QString& company, double number) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISNO"), number}};
}

bool blank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

void removeMovements(db::Database& db, const QString& company, double number) {
    db.exec(QStringLiteral("DELETE FROM carihareket WHERE SIRKOD = ? AND BELGENO = ? AND ISLEMTURU = ?"),
            {company, documents::numberText(number), kMovement});
}

void postMovement(db::Database& db, const ServiceWriter& who, const QVariantMap& service, double number) {
    const auto v = [&service](const char* column) { return service.value(QString::fromLatin1(column)); };
    const auto account = documents::findAccount(db, who.company, v("FIRKOD").toDouble());
    const auto a = [&account](const char* column) {
        return account ? account->value(QString::fromLatin1(column)) : QVariant();
    };
    const double amount = v("TOPLAMNAKLIYE").toDouble();
    const QString fit = QStringLiteral("carihareket");
    db.exec(
        QStringLiteral(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, VADETARIHI, BELGENO, FISNO, "
            "ISLEMTURU, "
            "BNO, ALACAK, DOVIZALACAK, TUTAR, DOVIZTUTAR, DOVIZTURU, MUHASEBEKODU, SATICIKODU, MERKEZHESAP, "
            "BOLGE, PLAKA, SOFOR, TGKODU, MALKODU, MALADI, ACIKLAMA, USER, FIRMAGRUP, FIRMAALTGRUP, "
            "FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, HESAPTURU, KKULLANICI, ONAY) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "'A', ?, ?, ?, ?, 'TL', '0', 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {who.company,
         v("FIRKOD"),
         db::fitToColumn(db, fit, "FIRMAADI", v("FIRMAADI").toString()),
         v("GIRISTARIHI"),
         v("GIRISTARIHI"),
         documents::numberText(number),
         number,
         kMovement,
         amount,
         amount,
         amount,
         amount,
         db::fitToColumn(db, fit, "BOLGE", v("BOLGE").toString()),
         db::fitToColumn(db, fit, "PLAKA", v("PLAKA").toString()),
         db::fitToColumn(db, fit, "SOFOR", v("SOFORUNADI").toString()),
         v("TGKODU"),
         v("MALKODU"),
         db::fitToColumn(db, fit, "MALADI", v("MALADI").toString()),
         db::fitToColumn(db, fit, "ACIKLAMA", v("ACIKLAMA").toString()),
         db::fitToColumn(db, fit, "USER", who.userCode),
         a("FGRUP"),
         a("FIRMAALTGRUP"),
         a("FIRMAALTGRUP1"),
         a("FIRMAALTGRUP2"),
         a("HESAPTURU"),
         db::fitToColumn(db, fit, "KKULLANICI", who.userName)});
}

}  // namespace

double proposedServiceNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, {kTable, QStringLiteral("FISNO"), {{QStringLiteral("SIRKOD"), company}}});
}

std::optional<ServiceRefusal> saveForemanService(db::Database& db, const ServiceWriter& who,
                                                 ServiceEntry& entry) {
    QVariantMap& row = entry.row;
    if (blank(row.value("GIRISTARIHI")))
        return ServiceRefusal{QStringLiteral("Tarih Girmediniz"), QStringLiteral("GIRISTARIHI")};
    if (blank(row.value("FIRMAADI")))
        return ServiceRefusal{QStringLiteral("Çavuş Cari Hesap Seçmelisiniz"), QStringLiteral("FIRMAADI")};
    if (row.value("TOPLAMNAKLIYE").toDouble() == 0)
        return ServiceRefusal{QStringLiteral("Servis Bedelini Girmediniz"), QStringLiteral("TOPLAMNAKLIYE")};
    if (blank(row.value("BOLGE")))
        return ServiceRefusal{QStringLiteral("Bölge Girmediniz"), QStringLiteral("BOLGE")};

    QStringList columns;
    QVariantList values;
    for (const QString& column : serviceColumns()) {
        columns << column;
        const QVariant value = row.value(column);
        values << (value.typeId() == QMetaType::QString
                       ? QVariant(db::fitToColumn(db, kTable, column, value.toString()))
                       : value);
    }
    db::Transaction transaction(db);
    double number = row.value("FISNO").toDouble();
    if (entry.stored) {
        // Only the service taken from the list is written over, and only while no other window changed it.
        if (!db::lockUnchangedRow(db, kTable, serviceKey(who.company, number), entry.changeCounter))
            throw db::StaleWindow();
        QStringList sets;
        for (const QString& column : columns) sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        db.exec(QStringLiteral(
                    "UPDATE cavusservis SET %1, DKULLANICI = ?, AONAY = 0, %2 WHERE SIRKOD = ? AND FISNO = ?")
                    .arg(sets.join(u", "), db::raisedChangeCounter()),
                values + QVariantList{db::fitToColumn(db, kTable, "DKULLANICI", who.userName), who.company,
                                      number});
    } else {
        QStringList quoted, marks;
        for (const QString& column : columns) {
            quoted << db::quoteIdentifier(column);
            marks << QStringLiteral("?");
        }
        // A new service never takes the number another user's service holds: the next free one instead.
        number = db::insertAtOrNext(
            db, {kTable, QStringLiteral("FISNO"), {{QStringLiteral("SIRKOD"), who.company}}}, number,
            [&](double free) {
                db.exec(QStringLiteral(
                            "INSERT INTO cavusservis (%1, SIRKOD, FISNO, KKULLANICI, SURUM) VALUES (%2, ?, "
                            "?, ?, 0)")
                            .arg(quoted.join(u", "), marks.join(u", ")),
                        values + QVariantList{who.company, free,
                                              db::fitToColumn(db, kTable, "KKULLANICI", who.userName)});
            });
    }
    removeMovements(db, who.company, number);
    postMovement(db, who, row, number);
    transaction.commit();
    row.insert(QStringLiteral("FISNO"), number);
    return std::nullopt;
}

void deleteForemanService(db::Database& db, const QString& company, double number,
                          const QVariant& changeCounter) {
    db::Transaction transaction(db);
    db::lockUnchangedRow(db, kTable, serviceKey(company, number), changeCounter);
    db.exec(QStringLiteral("DELETE FROM cavusservis WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
    removeMovements(db, company, number);
    transaction.commit();
}

}  // namespace zitra::labour
