/*
 * Reads single cheque or note rows and moves them between open and paid, keeping the bank ledger
 * row and the account total in step. A ChequeProfile supplies the table, key columns, row types
 * and which side effects apply, so one set of functions serves several kinds of paper. Payment,
 * cancellation and plain edits pass through writeLoaded, which locks the row, settles it with the
 * window's copy, runs the specific write and commits. The row, its ledger posting and the total
 * thus change in one transaction. The two lookups only read and take no lock.
 */
#include "cheques/cheque_payments.h"

#include "db/commit_in_doubt.h"
#include "db/transaction.h"
#include "ledger/ledger_service.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using text::s;

// Key, type and company conditions of a row; the names are the profile's own.
QString rowCondition(const ChequeProfile& profile, const QString& company, const QVariantMap& key,
                     QVariantList& params) {
    QString sql = QStringLiteral(" WHERE SIRKOD = ?");
    params << company;
    // Each pass adds one placeholder and one parameter, so the two stay aligned. The values land
    // behind whatever params already holds, so call this when the text before it has bound its
    // own.
    for (const QString& column : profile.keyColumns) {
        sql += QStringLiteral(" AND `%1` = ?").arg(column);
        params << key.value(column);
    }
    return sql;
}

// Limits a query to the profile's row types; an empty list means no limit, since IN () would not
// be valid SQL. Two types give " AND FISTUR IN (?, ?)" and append two parameters.
QString typeCondition(const ChequeProfile& profile, QVariantList& params) {
    if (profile.types.isEmpty())
        return {};
    QStringList marks;
    for (double type : profile.types) {
        marks << QStringLiteral("?");
        params << type;
    }
    return QStringLiteral(" AND FISTUR IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// FOR UPDATE holds the row until the surrounding transaction ends, so call this only inside one. A
// row with the right key but a type outside the profile counts as not found.
std::optional<QVariantMap> lockedRow(db::Database& db, const ChequeProfile& profile, const QString& company,
                                     const QVariantMap& key) {
    QVariantList params;
    // One condition after the other: their parameters go in this order.
    QString sql =
        QStringLiteral("SELECT * FROM `%1`").arg(profile.table) + rowCondition(profile, company, key, params);
    sql += typeCondition(profile, params) + QStringLiteral(" FOR UPDATE");
    auto rows = db.rows(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Writes the editable edits and `fixed` over the row.
void updateRow(db::Database& db, const ChequeProfile& profile, const QString& company, const QVariantMap& key,
               const QVariantMap& edits, const QVariantMap& fixed) {
    QVariantMap values;
    // Only columns listed as editable are taken from the edits, and one the edits don't carry
    // keeps its stored value.
    for (const QString& column : profile.editable) {
        if (edits.contains(column))
            values.insert(column, edits.value(column));
    }
    // Inserted after the edits, so a fixed value wins over a typed one for the same column, and it
    // is written even when the column is not editable.
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) values.insert(it.key(), it.value());
    // An UPDATE with an empty SET list would be a syntax error; edits without any editable column
    // simply write nothing.
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    // Names and values are collected in the same pass, so each value meets its own placeholder;
    // the parameters of the WHERE clause follow them.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << QStringLiteral("`%1` = ?").arg(it.key());
        params << it.value();
    }
    db.exec(QStringLiteral("UPDATE `%1` SET %2").arg(profile.table, sets.join(QStringLiteral(", "))) +
                rowCondition(profile, company, key, params),
            params);
}

// Text that does not convert to a date counts as no date, just like null.
bool hasDate(const QVariant& value) {
    return !value.isNull() && value.toDate().isValid();
}

// The one ledger row of a paid cheque is found by account, cheque number, line, type and slip: two cheques
// of one number and line on one bank account come from different slips.
ledger::LedgerKey ledgerKey(const ChequeProfile& profile, const QString& company, const QVariantMap& cheque) {
    // Posting and removal both build their key here, which is how a cancellation finds the bank
    // row its payment posted. A change to one of these fields therefore affects both.
    ledger::LedgerKey key;
    key.table = QStringLiteral("bankahareket");
    key.locate = ledger::Locate::SlipLine;
    key.company = company;
    key.account = cheque.value(profile.ledgerAccount).toDouble();
    key.documentNumber = cheque.value(QStringLiteral("CEKNO")).toString();
    key.fisno = cheque.value(QStringLiteral("FISNO")).toDouble();
    key.line = cheque.value(QStringLiteral("SIRA")).toDouble();
    key.movementType = profile.ledgerType;
    key.sourceType = cheque.value(QStringLiteral("FISTUR")).toDouble();
    return key;
}

// Expects the row as it stands after the update, because the date, amounts and note are taken from
// it and not from the edits.
void postLedgerRow(db::Database& db, const ChequeProfile& profile, const QString& company,
                   const QVariantMap& cheque, const QString& userName) {
    const auto v = [&cheque](const char* column) { return cheque.value(QString::fromLatin1(column)); };
    // On the credit side, FIRADI "X" and ACIKLAMA "Y" give "ÇEK ÖDEME --X--Y"; the debit side
    // carries ACIKLAMA alone after its prefix.
    const QString note = profile.ledgerDebit ? s("ÇEK TAHSİLAT ") + v("ACIKLAMA").toString()
                                             : s("ÇEK ÖDEME --") + v("FIRADI").toString() +
                                                   QStringLiteral("--") + v("ACIKLAMA").toString();
    ledger::Posting posting;
    posting.key = ledgerKey(profile, company, cheque);
    posting.side = profile.ledgerDebit ? ledger::Side::Debit : ledger::Side::Credit;
    posting.amount = v("TUTAR").toDouble();
    posting.currencyAmount = v("DOVIZTUTAR").toDouble();
    posting.columns = {
        {QStringLiteral("FIRMAADI"), cheque.value(profile.ledgerAccountName)},
        {QStringLiteral("TARIH"), v("TAHSILTARIHI")},
        {QStringLiteral("VADETARIHI"), v("VADETARIHI")},
        {QStringLiteral("USER"), v("USER")},
        {QStringLiteral("BNO"), profile.ledgerDebit ? QStringLiteral("B") : QStringLiteral("A")},
        {QStringLiteral("DOVIZTURU"), v("DOVIZTURU")},
        {QStringLiteral("SATICIKODU"), v("SATICIKODU")},
        {QStringLiteral("HESAPTURU"), v("HESAPTURU")},
        {QStringLiteral("MERKEZHESAP"), v("MERKEZHESAP")},
        {QStringLiteral("FIRMAGRUP"), v("FIRMAGRUPKODU")},
        {QStringLiteral("FIRMAALTGRUP"), v("FIRMAALTGRUPKODU")},
        {QStringLiteral("FIRMAALTGRUPKODU1"), v("FIRMAALTGRUPKODU1")},
        {QStringLiteral("FIRMAALTGRUPKODU2"), v("FIRMAALTGRUPKODU2")},
        {QStringLiteral("ACIKLAMA"), note},
    };
    ledger::postLedgerRow(db, posting, userName);
}

// The sign gives the direction: a TUTAR of 500 moves the total by +500 on payment and by -500 on
// cancellation. Profiles that name no total skip this step.
void moveAccountTotal(db::Database& db, const ChequeProfile& profile, const QString& company,
                      const QVariantMap& cheque, double sign) {
    if (!profile.accountTotal)
        return;
    // An account that is not on file keeps no total; the paper's state changes all the same.
    ledger::AccountCardMove move{.account = cheque.value(QStringLiteral("FIRKOD")).toDouble()};
    // accountTotal is a pointer to member, so the profile chooses which field of the move receives
    // the amount.
    move.*profile.accountTotal = sign * cheque.value(QStringLiteral("TUTAR")).toDouble();
    ledger::moveAccountCards(db, company, {move}, profile.chequeBalance);
}

// Runs `write` in one transaction over the locked row the window loaded, once the stored row is settled
// with the window's copy (a row another window changed is left alone); `write` reads the settled copy in
// `cheque.row` and returns what it did. What the transaction leaves, read back under the lock, becomes the
// window's copy, or, when the commit goes unanswered, the row the next write looks for.
template <class Write>
ChequeStep writeLoaded(db::Database& db, const ChequeProfile& profile, const QString& company,
                       LoadedCheque& cheque, ChequeWrite kind, Write&& write) {
    // The whole body may run more than once, so each attempt opens its own transaction and locks
    // and compares the row afresh.
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const std::optional<QVariantMap> locked = lockedRow(db, profile, company, cheque.key);
        if (!locked)
            return ChequeStep::NotFound;
        if (!settleWithStored(profile, *locked, cheque))
            return ChequeStep::Stale;
        const ChequeStep step = write(*locked);
        // The other results leave before the commit. SavedAlready goes on to it because the edits
        // made since were written in this transaction.
        if (step != ChequeStep::Done && step != ChequeStep::SavedAlready)
            return step;
        // Read before the commit, while the lock still keeps others from changing the row. The
        // lookup uses the same key and types again, so a write must leave those columns as they
        // were.
        QVariantMap written = *lockedRow(db, profile, company, cheque.key);
        try {
            transaction.commit();
        } catch (const db::CommitInDoubt&) {
            // It is unknown here whether the commit took effect, so cheque.row keeps its former
            // content and the expected row is stored beside it, with the kind of write. The next
            // settling can then tell which of the two stands.
            cheque.unanswered = std::move(written);
            cheque.unansweredWrite = kind;
            throw;
        }
        // Reached only after a commit that was answered, so the window's copy does not run ahead
        // of the database.
        cheque.row = std::move(written);
        return step;
    });
}

}  // namespace

// A number need not be unique, so several rows can come back. Sorting by the key columns makes
// their order repeatable, and the profile needs at least one for the ORDER BY to be valid.
std::vector<QVariantMap> chequesNumbered(db::Database& db, const ChequeProfile& profile,
                                         const QString& company, const QString& chequeNo) {
    QVariantList params{company, chequeNo};
    QString sql = QStringLiteral("SELECT * FROM `%1` WHERE SIRKOD = ? AND `%2` = ?")
                      .arg(profile.table, profile.number) +
                  typeCondition(profile, params);
    QStringList order;
    for (const QString& column : profile.keyColumns) order << QStringLiteral("`%1`").arg(column);
    return db.rows(sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")), params);
}

// The result may be outdated by the time the user acts on it, which is why the writes lock the row
// and compare it again.
std::optional<QVariantMap> chequeByKey(db::Database& db, const ChequeProfile& profile, const QString& company,
                                       const QVariantMap& key) {
    QVariantList params;
    QString sql =
        QStringLiteral("SELECT * FROM `%1`").arg(profile.table) + rowCondition(profile, company, key, params);
    sql += typeCondition(profile, params);
    auto rows = db.rows(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

ChequeStep payCheque(db::Database& db, const ChequeProfile& profile, const QString& company,
                     LoadedCheque& cheque, const QVariantMap& edits, const QString& userName) {
    // Both input checks come before the transaction, so a refused payment touches no row. A
    // missing or non-numeric KASAKODU converts to 0 and is refused where a cash box is required.
    if (!hasDate(edits.value(QStringLiteral("TAHSILTARIHI"))))
        return ChequeStep::NoDate;
    if (profile.cashBoxRequired && edits.value(QStringLiteral("KASAKODU")).toDouble() <= 0)
        return ChequeStep::NoCashBox;
    const QVariantMap paid{{QStringLiteral("TIP"), QStringLiteral("T")},
                           {QStringLiteral("DURUM"), profile.doneState}};
    return writeLoaded(db, profile, company, cheque, ChequeWrite::Payment, [&](const QVariantMap& locked) {
        // TIP "B" marks an open paper and "T" a paid one. The test reads cheque.row after
        // settling, and ownStanding then separates this window's own standing payment from a paper
        // that was already paid.
        if (cheque.row.value(QStringLiteral("TIP")).toString() != QLatin1String("B")) {
            if (cheque.ownStanding != ChequeWrite::Payment)
                return ChequeStep::AlreadyDone;
            // This window's payment stands: what was typed since is stored with it, and its bank row
            // follows the row; the account total moved once, with the payment.
            updateRow(db, profile, company, cheque.key, edits, paid);
            if (!profile.ledgerType.isEmpty())
                postLedgerRow(db, profile, company, *lockedRow(db, profile, company, cheque.key), userName);
            return ChequeStep::SavedAlready;
        }
        updateRow(db, profile, company, cheque.key, edits, paid);
        // The row is read again after the update so that the bank row carries what was just typed,
        // such as the collection date. An empty ledgerType means this kind of paper posts no bank
        // row.
        if (!profile.ledgerType.isEmpty())
            postLedgerRow(db, profile, company, *lockedRow(db, profile, company, cheque.key), userName);
        moveAccountTotal(db, profile, company, locked, +1);
        return ChequeStep::Done;
    });
}

ChequeStep cancelChequePayment(db::Database& db, const ChequeProfile& profile, const QString& company,
                               LoadedCheque& cheque, const QVariantMap& edits) {
    QVariantMap kept = edits;
    kept.remove(QStringLiteral("DURUM"));
    QVariantMap undone{{QStringLiteral("TIP"), QStringLiteral("B")},
                       {QStringLiteral("DURUM"), profile.undoneState}};
    // Cleared columns go in as fixed values, so they are emptied whatever the window still shows.
    // KASAKODU becomes 0 and the others a null date, so a column added to this list must be a date
    // or get its own case.
    for (const QString& column : profile.clearedOnCancel)
        undone.insert(column, column == QLatin1String("KASAKODU") ? QVariant(0.0)
                                                                  : QVariant(QMetaType::fromType<QDate>()));
    const auto cancel = [&](const QVariantMap& locked) {
        if (cheque.row.value(QStringLiteral("TIP")).toString() != QLatin1String("T")) {
            if (cheque.ownStanding != ChequeWrite::Cancellation)
                return ChequeStep::NotDone;
            // This window's cancellation stands: its bank row and account total went with it.
            updateRow(db, profile, company, cheque.key, kept, undone);
            return ChequeStep::SavedAlready;
        }
        updateRow(db, profile, company, cheque.key, kept, undone);
        // The key comes from the row as locked, before the update, so edits stored by this
        // cancellation cannot hide the bank row posted earlier.
        if (!profile.ledgerType.isEmpty())
            ledger::removeLedgerRows(db, ledgerKey(profile, company, locked));
        // Takes back what the payment added: 500 added and 500 removed leave the total where it
        // began.
        moveAccountTotal(db, profile, company, locked, -1);
        return ChequeStep::Done;
    };
    return writeLoaded(db, profile, company, cheque, ChequeWrite::Cancellation, cancel);
}

ChequeStep storeChequeEdits(db::Database& db, const ChequeProfile& profile, const QString& company,
                            LoadedCheque& cheque, const QVariantMap& edits) {
    // No fixed values are passed and neither ledger nor account total is touched. Edits without an
    // editable column still return Done, with the row unchanged.
    return writeLoaded(db, profile, company, cheque, ChequeWrite::Edits, [&](const QVariantMap&) {
        updateRow(db, profile, company, cheque.key, edits, {});
        return ChequeStep::Done;
    });
}

}  // namespace zitra::cheques
