#include "accounts/quick_entry_save.h"

#include <QSet>

#include "accounts/account_record.h"
#include "accounts/account_save.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::accounts {

namespace {

// A number cell holds a number or nothing; text that is not one is reported rather than taken as 0.
std::optional<double> cellNumber(const QVariant& value, bool* invalid) {
    *invalid = false;
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> number = format::parseNumber(text);
    *invalid = !number;
    return number;
}

}  // namespace

const QStringList& quickEntryColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "FIRKOD HESAPTURU FIRMAADI ADRES1 FGRUP FIRMAALTGRUP SATICIKODU "
                                           "YETKILI TELEFON1 TELEFON2 FAX VDAIRE")
                                           .split(QLatin1Char(' '));
    return columns;
}

const QStringList& quickEntryCaptions() {
    static const QStringList captions{"Cari Kodu", "Hesap Türü",   "Cari Hesap Adı", "Adres",     "Ana Grup",
                                      "Alt Grup",  "Müst.Tems.",   "Yetkili",        "Telefon 1", "Telefon 2",
                                      "Fax",       "Vergi Dairesi"};
    return captions;
}

bool isQuickNumberColumn(const QString& column) {
    return column == QLatin1String("FIRKOD") || column == QLatin1String("HESAPTURU") ||
           column == QLatin1String("FGRUP") || column == QLatin1String("FIRMAALTGRUP") ||
           column == QLatin1String("SATICIKODU");
}

QVariantMap newQuickRow(const QString& company) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("DOVIZCINSI"), QStringLiteral("TL")},
            {QStringLiteral("DURUMU"), QStringLiteral("Aktif")}};
}

std::optional<QuickRefusal> saveQuickAccounts(db::Database& db, const QString& company,
                                              std::vector<QVariantMap>& rows) {
    // Cells that are not numbers stop the save where they are, before any row is dropped.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (auto problem = checkQuickNumbers(rows[i], i))
            return problem;
    }
    std::erase_if(rows, [](const QVariantMap& row) {
        bool invalid = false;
        return cellNumber(row.value(QStringLiteral("FIRKOD")), &invalid).value_or(0) == 0;
    });
    const auto codeOf = [](const QVariantMap& row) {
        bool invalid = false;
        return *cellNumber(row.value(QStringLiteral("FIRKOD")), &invalid);
    };
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (readAccount(db, company, codeOf(rows[i])))
            return QuickRefusal{codeTakenMessage(codeText(codeOf(rows[i]))), i, QStringLiteral("FIRKOD")};
    }
    QStringList columns = quickEntryColumns();
    columns << QStringLiteral("SIRKOD") << QStringLiteral("DOVIZCINSI") << QStringLiteral("DURUMU");
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << db::quoteIdentifier(column);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO firma (%1) VALUES (%2)")
                               .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int current = -1;
    try {
        db::Transaction transaction(db);
        QSet<double> inserted;
        for (current = 0; current < static_cast<int>(rows.size()); ++current) {
            QVariantMap row = rows[current];
            const double code = codeOf(row);
            if (inserted.contains(code))
                continue;
            inserted.insert(code);
            row.insert(QStringLiteral("SIRKOD"), company);
            QVariantList values;
            for (const QString& column : columns) {
                bool invalid = false;
                if (isQuickNumberColumn(column))
                    values.append(cellNumber(row.value(column), &invalid).value_or(0));
                else
                    values.append(row.value(column).isNull() ? QString() : row.value(column).toString());
            }
            db.exec(insert, values);
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        if (!error.isDuplicateKey())
            throw;
        return QuickRefusal{codeTakenMessage(codeText(codeOf(rows[current]))), current,
                            QStringLiteral("FIRKOD")};
    }
    rows.clear();
    return std::nullopt;
}

std::optional<QuickRefusal> checkQuickNumbers(const QVariantMap& row, int index) {
    for (int c = 0; c < quickEntryColumns().size(); ++c) {
        const QString& column = quickEntryColumns().at(c);
        bool invalid = false;
        if (isQuickNumberColumn(column) && (cellNumber(row.value(column), &invalid), invalid))
            return QuickRefusal{
                card_form::invalidNumberMessage(quickEntryCaptions().at(c), row.value(column).toString()),
                index, column};
    }
    return std::nullopt;
}

void updateQuickAccount(db::Database& db, const QString& company, const QVariantMap& row) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : quickEntryColumns()) {
        if (column == QLatin1String("FIRKOD"))
            continue;
        assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        bool invalid = false;
        if (isQuickNumberColumn(column))
            values.append(cellNumber(row.value(column), &invalid).value_or(0));
        else
            values.append(row.value(column).isNull() ? QString() : row.value(column).toString());
    }
    // An account card open on the row meanwhile would write back what it read: it is told instead.
    assignments << db::raisedChangeCounter();
    values << company << row.value(QStringLiteral("FIRKOD")).toDouble();
    db.exec(QStringLiteral("UPDATE firma SET %1 WHERE SIRKOD = ? AND FIRKOD = ?")
                .arg(assignments.join(QStringLiteral(", "))),
            values);
}

}  // namespace zitra::accounts
