/*
 * Stores what two account grids hold: new rows go in as one batch through saveQuickAccounts, and
 * an edited existing row goes through updateQuickAccount. Cells arrive as typed, so both writers
 * turn them into column values with the same helper, which also feeds the map used to compare grid
 * states. That helper reads a bad number as 0, which is why checkQuickNumbers has to pass first;
 * the batch save calls it itself. Change counters tie the steps together: a row is read with its
 * counter, and an update gives that counter back so that a row saved in between is noticed.
 */
#include "accounts/quick_entry_save.h"

#include <QSet>

#include "accounts/account_record.h"
#include "accounts/account_save.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/one_row_save.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::accounts {

namespace {

// A number cell holds a number or nothing; text that is not one is reported rather than taken as 0.
std::optional<double> cellNumber(const QVariant& value, bool* invalid) {
    *invalid = false;
    // A double is taken as it is; any other type goes through its text, so 5.0 and "5" both give
    // 5.
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    // Blank is not invalid: the flag stays false and the caller decides what an empty cell means.
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = format::parseNumber(text);
    *invalid = !number;
    return number;
}

// The value a quick column of the row stores: a number cell as its number (0 for none), a text as typed.
QVariant storedValue(const QVariantMap& row, const QString& column) {
    // The flag is dropped here, so "abc" in a number cell would come out as 0; checkQuickNumbers
    // must have passed the row before its values are written.
    bool invalid = false;
    if (isQuickNumberColumn(column))
        return cellNumber(row.value(column), &invalid).value_or(0);
    // Null and empty text both come out as empty text, so the two compare as equal.
    return row.value(column).isNull() ? QString() : row.value(column).toString();
}

// Returns 0 for a blank, unreadable or zero code, and the callers treat 0 as "no code". An account
// can therefore not be entered here under code 0.
double codeOf(const QVariantMap& row) {
    bool invalid = false;
    return cellNumber(row.value(QStringLiteral("FIRKOD")), &invalid).value_or(0);
}

QVariantMap accountKeyOf(const QString& company, double code) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FIRKOD"), code}};
}

}  // namespace

// The order counts: quickEntryCaptions is matched to it by position, and checkQuickNumbers reports
// the first bad cell in this order.
const QStringList& quickEntryColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "FIRKOD HESAPTURU FIRMAADI ADRES1 FGRUP FIRMAALTGRUP SATICIKODU "
                                           "YETKILI TELEFON1 TELEFON2 FAX VDAIRE")
                                           .split(QLatin1Char(' '));
    return columns;
}

// Must stay the same length and order as quickEntryColumns; checkQuickNumbers takes the caption at
// the column's index, so a column added to one list alone would shift or overrun the other.
const QStringList& quickEntryCaptions() {
    static const QStringList captions{"Cari Kodu", "Hesap Türü",   "Cari Hesap Adı", "Adres",     "Ana Grup",
                                      "Alt Grup",  "Müst.Tems.",   "Yetkili",        "Telefon 1", "Telefon 2",
                                      "Fax",       "Vergi Dairesi"};
    return captions;
}

// Decides both how a cell is checked and how it is stored. Telephone and fax columns are left out
// on purpose of the rule: as text, "0212" keeps its leading zero.
bool isQuickNumberColumn(const QString& column) {
    return column == QLatin1String("FIRKOD") || column == QLatin1String("HESAPTURU") ||
           column == QLatin1String("FGRUP") || column == QLatin1String("FIRMAALTGRUP") ||
           column == QLatin1String("SATICIKODU");
}

// Currency and status are not grid columns, so the row itself has to carry them until the save,
// which reads them back from it.
QVariantMap newQuickRow(const QString& company) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("DOVIZCINSI"), QStringLiteral("TL")},
            {QStringLiteral("DURUMU"), QStringLiteral("Aktif")}};
}

std::optional<QuickRefusal> saveQuickAccounts(db::Database& db, const QString& company,
                                              std::vector<QVariantMap>& rows, qlonglong mark,
                                              const OwnQuickRows& own) {
    // Cells that are not numbers stop the save where they are, before any row is dropped.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // The index counts the rows as the caller passed them, those without a code included.
        if (auto problem = checkQuickNumbers(rows[i], i))
            return problem;
    }
    // From here on the indexes count the shortened list, which the caller sees too. With codes 0,
    // 120, 130 and 130 already taken, the list becomes 120, 130 and the refusal names row 1.
    std::erase_if(rows, [](const QVariantMap& row) { return codeOf(row) == 0; });
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // This look-up runs before the transaction, so another user can still store the code
        // afterwards; the duplicate key handler below covers that gap.
        if (!own.contains(codeOf(rows[i])) && readAccount(db, company, codeOf(rows[i])))
            return QuickRefusal{codeTakenMessage(codeText(codeOf(rows[i]))), i, QStringLiteral("FIRKOD")};
    }
    QStringList columns = quickEntryColumns();
    columns << QStringLiteral("SIRKOD") << QStringLiteral("DOVIZCINSI") << QStringLiteral("DURUMU");
    // Declared outside the try so that the handler can tell which row the database refused.
    int current = -1;
    try {
        db::Transaction transaction(db);
        QSet<double> inserted;
        for (current = 0; current < static_cast<int>(rows.size()); ++current) {
            QVariantMap row = rows[current];
            const double code = codeOf(row);
            // The first row with a code wins: of two rows with 120, the second is skipped along
            // with its other cells. For an own row this also prevents a second update against a
            // counter the first one has just changed.
            if (inserted.contains(code))
                continue;
            inserted.insert(code);
            row.insert(QStringLiteral("SIRKOD"), company);
            QVariantMap values;
            for (const QString& column : columns) values.insert(column, storedValue(row, column));
            // A row this window stored already (its save's answer lost) is written over, once.
            if (own.contains(code) &&
                db::updateLoadedRow(db, QStringLiteral("firma"), accountKeyOf(company, code), own.value(code),
                                    values, mark))
                continue;
            // Reached by codes that are not the window's own, and by own ones whose row is no
            // longer there to update.
            db::insertMarkedRow(db, QStringLiteral("firma"), values, mark);
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        if (!error.isDuplicateKey())
            throw;
        return QuickRefusal{codeTakenMessage(codeText(codeOf(rows[current]))), current,
                            QStringLiteral("FIRKOD")};
    }
    // Emptied only after the commit, so a refusal or an exception leaves the rows with the caller
    // for another try.
    rows.clear();
    return std::nullopt;
}

// Codes come in order of first appearance: 0, 120, 120, 130 gives 120, 130. Call it before
// saveQuickAccounts, which empties the rows when it succeeds.
QList<double> quickAccountCodes(const std::vector<QVariantMap>& rows) {
    QList<double> codes;
    for (const QVariantMap& row : rows)
        if (const double code = codeOf(row); code != 0 && !codes.contains(code))
            codes << code;
    return codes;
}

// Keys are row index and column, such as "2/FIRMAADI", so the same rows in another order compare
// as different. Values are in stored form: typing 0 into an empty number cell is no change.
QVariantMap quickRowsCompared(const std::vector<QVariantMap>& rows) {
    QVariantMap compared;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        for (const QString& column : quickEntryColumns())
            compared.insert(QString::number(i) + u'/' + column, storedValue(rows[i], column));
    return compared;
}

std::optional<QuickRefusal> checkQuickNumbers(const QVariantMap& row, int index) {
    for (int c = 0; c < quickEntryColumns().size(); ++c) {
        const QString& column = quickEntryColumns().at(c);
        bool invalid = false;
        // The comma expression calls cellNumber only for its flag; the number itself is not
        // needed.
        if (isQuickNumberColumn(column) && (cellNumber(row.value(column), &invalid), invalid))
            return QuickRefusal{
                card_form::invalidNumberMessage(quickEntryCaptions().at(c), row.value(column).toString()),
                index, column};
    }
    return std::nullopt;
}

// Does not check the numbers itself, so checkQuickNumbers has to come first. The row must also
// hold the counter column, as readQuickAccount delivers it.
bool updateQuickAccount(db::Database& db, const QString& company, const QVariantMap& row, qlonglong mark) {
    QVariantMap values;
    for (const QString& column : quickEntryColumns())
        if (column != QLatin1String("FIRKOD"))
            values.insert(column, storedValue(row, column));
    // An account card open on the row meanwhile would write back what it read: it is told instead, and so is
    // this grid when such a card saved the row since the grid read it.
    return db::retryOnConflict(db, [&] {
        // The transaction is opened inside the retried function, so each attempt starts a new one.
        db::Transaction transaction(db);
        const bool there =
            db::updateLoadedRow(db, QStringLiteral("firma"),
                                accountKeyOf(company, row.value(QStringLiteral("FIRKOD")).toDouble()),
                                row.value(QString::fromLatin1(db::kChangeCounterColumn)), values, mark);
        transaction.commit();
        return there;
    });
}

std::optional<QVariantMap> readQuickAccount(db::Database& db, const QString& company, double code) {
    QStringList columns;
    for (const QString& column : quickEntryColumns()) columns << db::quoteIdentifier(column);
    // The counter is read together with the values, so the row can later be handed to
    // updateQuickAccount as it was loaded.
    columns << db::quoteIdentifier(QString::fromLatin1(db::kChangeCounterColumn));
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?")
                                  .arg(columns.join(QStringLiteral(", "))),
                              {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::accounts
