/*
 * Keeps the producer register: lists and searches a company's producers, checks, saves and deletes
 * them, and maps one onto the fields of a receipt. Listing and searching return the same columns
 * plus the change counter, which the later save or delete hands back so that a row changed
 * meanwhile is noticed. Saving updates the row when it is still on file and inserts it otherwise.
 * Each query and key carries the company, so an IDNO alone never selects a row.
 */
#include "orchard/producer_register.h"

#include "browse/name_search.h"
#include "db/change_counter.h"
#include "db/transaction.h"

namespace zitra::orchard {

namespace {

// The order here is the order the values are bound in, for both the UPDATE and the INSERT. The key
// and the user columns are left out because the save supplies them itself.
const QStringList& editedColumns() {
    static const QStringList columns = {"TGKODU",  "BAGKURNO",         "TCNO",  "VD", "ADISOYADI",
                                        "BABAADI", "DOGURMYERITARIHI", "ADRESI"};
    return columns;
}

// The three number columns never receive NULL: a blank entry is stored as 0. In the other columns
// a missing value becomes NULL, while blank text stays blank text.
QVariant storedValue(const QString& column, const QVariant& value) {
    const bool numeric = column == QLatin1String("TGKODU") || column == QLatin1String("BAGKURNO") ||
                         column == QLatin1String("TCNO");
    if (numeric)
        return value.toString().trimmed().isEmpty() ? QVariant(0.0) : QVariant(value.toDouble());
    return value.isValid() ? value : QVariant();
}

QVariantMap registerKey(const QString& company, qlonglong idno) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("IDNO"), idno}};
}

// The listed columns and the change counter the window's save and delete are checked against.
QString listedColumns() {
    return producerColumns().join(QStringLiteral(", ")) + QStringLiteral(", ") +
           QString::fromLatin1(db::kChangeCounterColumn);
}

// A register number as the receipt prints it: whole digits, never "1.2345678901e+10".
QString digits(const QVariant& value) {
    const double number = value.toDouble();
    // Since a blank number is stored as 0, 0 is turned back into an empty text and the receipt
    // shows nothing instead of a zero.
    if (number == 0)
        return {};
    // A double holds whole numbers exactly up to 2^53, about 9 * 10^15, so an eleven-digit number
    // comes out digit for digit.
    return QString::number(number, 'f', 0);
}

}  // namespace

const QStringList& producerColumns() {
    static const QStringList columns = {"IDNO",   "SIRKOD",    "BAGKURNO",   "TCNO",
                                        "VD",     "ADISOYADI", "BABAADI",    "DOGURMYERITARIHI",
                                        "ADRESI", "TGKODU",    "KKULLANICI", "DKULLANICI"};
    return columns;
}

std::vector<QVariantMap> companyProducers(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM mustahsiltanimi WHERE SIRKOD = ? ORDER BY IDNO").arg(listedColumns()),
        {company});
}

std::vector<QVariantMap> searchProducers(db::Database& db, const QString& company, const QString& typed) {
    // Only a truly empty text lists everyone; typed spaces go on to the search.
    if (typed.isEmpty())
        return companyProducers(db, company);
    // The search term supplies the condition, the order and the parameters together. The
    // parameters must be bound just as returned, since they match the placeholders in the
    // condition.
    const browse::SearchTerm term = browse::withinCompany(
        browse::searchTerm(QStringLiteral("mustahsiltanimi"), {}, {QStringLiteral("ADISOYADI"), true}, typed),
        QStringLiteral("SIRKOD"), company);
    return db.rows(QStringLiteral("SELECT %1 FROM mustahsiltanimi%2 WHERE %3 ORDER BY %4")
                       .arg(listedColumns(), browse::indexHint(term.index), term.condition, term.order),
                   term.params);
}

// Reports the first missing field in the order of this table, with the column it concerns.
// saveProducer does not call this check, so it has to be made before saving.
std::optional<ProducerRefusal> producerRefusal(const QVariantMap& record) {
    static const std::pair<const char*, const char*> required[] = {
        {"TCNO", "TC No Alanı Boş"},       {"ADISOYADI", "Adı Soyadı Alanı Boş"},
        {"BABAADI", "Baba Adı Alanı Boş"}, {"DOGURMYERITARIHI", "Doğrum Yeri / Tarihi Alanı Boş"},
        {"ADRESI", "Adresi Alanı Boş"},
    };
    for (const auto& [column, message] : required) {
        const QVariant value = record.value(QString::fromLatin1(column));
        // A TCNO of 0 counts as missing because that is how a blank one comes back from the table.
        const bool empty = value.toString().trimmed().isEmpty() ||
                           (QLatin1String(column) == QLatin1String("TCNO") && value.toDouble() == 0);
        if (empty)
            return ProducerRefusal{QString::fromLatin1(column), QString::fromUtf8(message)};
    }
    return std::nullopt;
}

qlonglong saveProducer(db::Database& db, const QString& company, const QString& userName,
                       const QVariantMap& record) {
    QVariantList values;
    for (const QString& column : editedColumns()) values << storedValue(column, record.value(column));
    const qlonglong idno = record.value(QStringLiteral("IDNO")).toLongLong();
    db::Transaction transaction(db);
    // An IDNO of 0 marks a new producer and skips the lock. If no row is found for a positive
    // IDNO, the record is inserted and gets a new number.
    const bool onFile =
        idno > 0 && db::lockUnchangedRow(db, QStringLiteral("mustahsiltanimi"), registerKey(company, idno),
                                         record.value(QString::fromLatin1(db::kChangeCounterColumn)));
    qlonglong saved = idno;
    if (onFile) {
        QStringList sets;
        for (const QString& column : editedColumns()) sets << column + QStringLiteral(" = ?");
        // Raising the counter lets another window that still holds the old value be recognised as
        // out of date when it saves.
        sets << db::raisedChangeCounter();
        db.exec(QStringLiteral("UPDATE mustahsiltanimi SET %1, DKULLANICI = ? WHERE SIRKOD = ? AND IDNO = ?")
                    .arg(sets.join(QStringLiteral(", "))),
                values + QVariantList{userName, company, idno});
    } else {
        const db::Query insert =
            db.exec(QStringLiteral("INSERT INTO mustahsiltanimi (SIRKOD, KKULLANICI, %1) VALUES (?, ?%2)")
                        .arg(editedColumns().join(QStringLiteral(", ")),
                             QStringLiteral(", ?").repeated(editedColumns().size())),
                    QVariantList{company, userName} + values);
        const QVariant id = insert.lastInsertId();
        // When the driver reports no id, the server is asked on the same connection.
        // LAST_INSERT_ID() is kept per connection, so inserts by other users do not disturb it,
        // but another insert placed in between would.
        saved = id.isValid() ? id.toLongLong()
                             : db.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }
    transaction.commit();
    return saved;
}

bool deleteProducer(db::Database& db, const QString& company, qlonglong idno, const QVariant& changeCounter) {
    // A producer that was never saved has no positive IDNO, so there is nothing to delete.
    if (idno <= 0)
        return false;
    return db::deleteUnchangedRow(db, QStringLiteral("mustahsiltanimi"), registerKey(company, idno),
                                  changeCounter);
}

// The keys are the receipt's column names, and one differs: DOGURMYERITARIHI of the register
// becomes DOGUMTARIHIYERI. The receipt stores these values itself, so a later change to the
// producer does not alter receipts already written.
QVariantMap receiptFieldsOfProducer(const QVariantMap& producer) {
    return {{QStringLiteral("BAGKURNO"), digits(producer.value(QStringLiteral("BAGKURNO")))},
            {QStringLiteral("TCNO"), digits(producer.value(QStringLiteral("TCNO")))},
            {QStringLiteral("ADISOYADI"), producer.value(QStringLiteral("ADISOYADI"))},
            {QStringLiteral("BABAADI"), producer.value(QStringLiteral("BABAADI"))},
            {QStringLiteral("DOGUMTARIHIYERI"), producer.value(QStringLiteral("DOGURMYERITARIHI"))},
            {QStringLiteral("ADRESI"), producer.value(QStringLiteral("ADRESI"))}};
}

}  // namespace zitra::orchard
