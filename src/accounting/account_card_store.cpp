/*
 * Reads, saves, deletes and seeds accounts in hesapplani, where a row is found by company, period,
 * period code and account code. Saving checks the card, opens a transaction, marks the parent
 * account, locks the account's own row and then updates or inserts it. Deleting locks the row
 * before it tests for sub-accounts and amounts, so the decision and the DELETE belong to one
 * transaction. The column lists here drive both the SQL text and the order of the bound values, so
 * the two must grow together.
 */
#include "accounting/account_card_store.h"

#include "db/change_counter.h"
#include "db/transaction.h"
#include "text/source_text.h"

namespace zitra::accounting {

using text::s;

namespace {

// The map names the key columns for the row locks; the SQL statements below bind the same four
// values by position, in this order.
QVariantMap accountKey(const ChartScope& scope, const QString& code) {
    return {{s("SirKod"), scope.company},
            {s("DONEM"), scope.period},
            {s("DONEMKODU"), scope.periodCode},
            {s("HesapKodu"), code}};
}

// Only the INSERT uses these, to start a new account at zero. An update leaves them out, so saving
// a card never resets the balances.
const QStringList& storedBalanceColumns() {
    static const QStringList columns = text::words(
        "YerelBorc YerelAlacak YerelBakiye YerelBakiyeABS DovizliBorc DovizliAlacak DovizliBakiye "
        "BirimliBorc "
        "BirimliAlacak BirimliBakiye");
    return columns;
}

// Looks at debit and credit rather than the balance: an account with 100 debit and 100 credit has
// balance 0 but still counts as used. Null or absent columns read as 0, so an empty map has no
// amounts.
bool hasAmounts(const QVariantMap& row) {
    for (const char* column : {"YerelBorc", "YerelAlacak", "DovizliBorc", "DovizliAlacak"})
        if (row.value(QString::fromLatin1(column)).toDouble() != 0)
            return true;
    return false;
}

AccountSaveOutcome refusal(const QString& message, const char* column) {
    return {false, message, QString::fromLatin1(column)};
}

// The values the card row stores: the statement ticks as 1 or -1, the inflation link only while the list
// does not show "?".
QVariantMap storedValues(const QVariantMap& card, const QString& code, bool subAccounts) {
    QVariantMap row;
    for (const QString& column : accountCardColumns()) row.insert(column, card.value(column));
    // Replaces whatever the card held in HesapKoduB and, below, in Koyu: both are derived from the
    // code and its sub-accounts, never taken from the caller.
    row.insert(s("HesapKoduB"), indentedCode(code));
    row.insert(s("Koyu"), subAccounts ? 1 : 0);
    for (const char* column : {"HesapTuru", "DagitimdaMasrafMerkeziKontrolu", "DagitimdaProjeKontrolu",
                               "MiktarGirisleri", "EnflasyonDisi"}) {
        const QVariant v = card.value(QString::fromLatin1(column));
        // An empty value becomes -1, not 0. The difference matters for EnflasyonDisi, where 0
        // clears the linked account below while -1 keeps it.
        row.insert(QString::fromLatin1(column), v.isNull() || v.toString().isEmpty() ? -1 : v.toInt());
    }
    // Must follow the loop above, because it tests the normalised number: an empty EnflasyonDisi
    // is already -1 here and does not clear the link.
    if (row.value(s("EnflasyonDisi")).toInt() == 0)
        row.insert(s("EnflasyonFarkHesabi"), QString());
    for (const char* column :
         {"BilancoTablosu", "KarZararTablosu", "SatislarinMaliyetiTablosu", "FonAkisTablosu",
          "NakitAkisTablosu", "KarDagitimTablosu", "KdvBeyannamesi1", "MuhtasarBeyanname", "KdvBeyannamesi2",
          "GeciciVergiBeyannamesi", "NetParasalPozisyonKZTablosu"}) {
        // -1 is unticked; any other stored value shows ticked and is kept as it is.
        const QVariant v = card.value(QString::fromLatin1(column));
        row.insert(QString::fromLatin1(column), v.isNull() || v.toString().isEmpty() ? -1 : v.toInt());
    }
    return row;
}

}  // namespace

QString indentedCode(const QString& code) {
    // Each dot is one level: "120.01.003" has two dots and gets four blanks in front. The cut
    // falls on the right, so a deep, long code loses its last characters, not its indent.
    return (QString(code.count(u'.') * 2, u' ') + code).left(36);
}

bool hasSubAccounts(db::Database& db, const QString& company, const QString& code) {
    // The dot is part of the comparison: for "120" the first four characters must be "120.", so
    // "120.01" and "120.01.003" count but "1200" does not. The code is bound twice, once for the
    // length and once for the text.
    return db.scalar(s("SELECT COUNT(*) FROM hesapplani WHERE SirKod = ? AND "
                       "LEFT(HesapKodu, CHAR_LENGTH(?) + 1) = CONCAT(?, '.')"),
                     {company, code, code})
               .toInt() > 0;
}

std::optional<QVariantMap> findAccount(db::Database& db, const ChartScope& scope, const QString& code) {
    auto rows = db.rows(s("SELECT * FROM hesapplani WHERE SirKod = ? AND DONEM = ? AND DONEMKODU = ? AND "
                          "HesapKodu = ?"),
                        {scope.company, scope.period, scope.periodCode, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

const QStringList& accountCardColumns() {
    static const QStringList columns = text::words(
        "HesapKoduB Aciklama1 Aciklama2 Birim KurFarkiAlacakHesabi KurFarkiBorcHesabi HesapTuru "
        "DagitimdaMasrafMerkeziKontrolu DagitimdaProjeKontrolu MiktarGirisleri EnflasyonDisi "
        "EnflasyonFarkHesabi "
        "BilancoTablosu KarZararTablosu SatislarinMaliyetiTablosu FonAkisTablosu NakitAkisTablosu "
        "KarDagitimTablosu KdvBeyannamesi1 MuhtasarBeyanname KdvBeyannamesi2 GeciciVergiBeyannamesi "
        "NetParasalPozisyonKZTablosu Koyu DOVIZTURU");
    return columns;
}

AccountSaveOutcome saveAccountCard(db::Database& db, const ChartScope& scope, const QVariantMap& card,
                                   const std::optional<QVariant>& loadedCounter, qlonglong mark) {
    // The trimmed code is used for the key, the parent lookup and the indented form, so blanks
    // typed around it never create a second account.
    const QString code = card.value(s("HesapKodu")).toString().trimmed();
    if (code.isEmpty())
        return refusal(s("Hesap Kodu belirtilmemiş!"), "HesapKodu");
    if (code.endsWith(u'.'))
        return refusal(s("Alt Hesap kodu belirtilmemiş!"), "HesapKodu");
    if (card.value(s("Aciklama1")).toString().trimmed().isEmpty())
        return refusal(s("Hesap Adı belirtilmemiş!"), "Aciklama1");
    if (card.value(s("DOVIZTURU")).toString().trimmed().isEmpty())
        return refusal(s("Çalışma Dövizini Belirtmelisiniz"), "DOVIZTURU");

    // The field checks above need no database; from here on, a return or throw before the commit
    // leaves the save uncommitted.
    db::Transaction transaction(db);
    const int dot = code.lastIndexOf(u'.');
    if (dot >= 0) {
        // Only the direct parent is needed: "120.01.003" looks for "120.01", which had to find
        // "120" when it was saved itself. A code without a dot is a main account and skips this
        // step.
        const QString parent = code.left(dot);
        // The parent's mark is derived, as its balances are: it leaves the parent's counter alone.
        if (db.execAffected(
                s("UPDATE hesapplani SET Koyu = 1 WHERE SirKod = ? AND DONEM = ? AND DONEMKODU = ? "
                  "AND HesapKodu = ?"),
                {scope.company, scope.period, scope.periodCode, parent}) == 0 &&
            !findAccount(db, scope, parent))
            return refusal(parent + s(" ana hesap kodu bulunmamaktadır!"), "HesapKodu");
    }
    // Asks about accounts below this one, so saving an account that already has sub-accounts keeps
    // its Koyu mark at 1.
    const QVariantMap row = storedValues(card, code, hasSubAccounts(db, scope.company, code));
    const QVariantMap key = accountKey(scope, code);
    // Two cases lead to the throw below: an edited row that no longer exists (counter given,
    // nothing stored) and a new code that is already taken (no counter, row stored). Past that
    // test, `stored` alone chooses between UPDATE and INSERT.
    const bool stored = loadedCounter ? db::lockUnchangedRow(db, s("hesapplani"), key, *loadedCounter)
                                      : db::lockChangeCounter(db, s("hesapplani"), key).has_value();
    // A new card never writes over an account another window stored under the same code meanwhile.
    if (stored != loadedCounter.has_value())
        throw db::StaleWindow();
    // The row carries the save's own mark as its change counter: a save whose commit went unanswered tells by
    // reading it back whether its write landed.
    if (mark == 0)
        mark = db::saveMark();
    // A copy, since the INSERT branch appends to it and the shared static list must stay as it is.
    QStringList columns = accountCardColumns();
    QVariantList params;
    for (const QString& column : columns) params << row.value(column);
    if (stored) {
        QStringList sets;
        for (const QString& column : columns) sets << column + s(" = ?");
        sets << s("SURUM = ?");
        // Follows the placeholders: the card columns are bound already, then comes SURUM as the
        // last SET, then the four key values of the WHERE.
        params << mark << scope.company << scope.period << scope.periodCode << code;
        db.exec(
            s("UPDATE hesapplani SET %1 WHERE SirKod = ? AND DONEM = ? AND DONEMKODU = ? AND HesapKodu = ?")
                .arg(sets.join(QStringLiteral(", "))),
            params);
    } else {
        columns << text::words("SirKod DONEM DONEMKODU HesapKodu SURUM") << storedBalanceColumns();
        // Same order as the columns appended above, with one zero per balance column after the
        // mark. A name added there without a value here would shift or break the binding.
        params << scope.company << scope.period << scope.periodCode << code << mark;
        for (int i = 0; i < storedBalanceColumns().size(); ++i) params << 0.0;
        db.exec(s("INSERT INTO hesapplani (%1) VALUES (%2)")
                    .arg(columns.join(QStringLiteral(", ")),
                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                params);
    }
    transaction.commit();
    return {true, QString(), QString()};
}

std::optional<QString> deleteAccountCard(db::Database& db, const ChartScope& scope, const QString& code,
                                         const QVariant& loadedCounter) {
    db::Transaction transaction(db);
    // False means the account is no longer stored, which counts as success: the caller wanted it
    // gone. Locking first keeps the row's amounts from changing between the check and the DELETE.
    if (!db::lockUnchangedRow(db, s("hesapplani"), accountKey(scope, code), loadedCounter))
        return std::nullopt;
    // The count ignores the period, so a sub-account that exists only in another period also
    // blocks the deletion.
    if (hasSubAccounts(db, scope.company, code))
        return s("Alt hesabı olan bir hesabı silemezsiniz!");
    if (hasAmounts(findAccount(db, scope, code).value_or(QVariantMap())))
        return s("İşlem görmüş bir hesabı silemezsiniz!");
    db.exec(s("DELETE FROM hesapplani WHERE SirKod = ? AND DONEM = ? AND DONEMKODU = ? AND HesapKodu = ?"),
            {scope.company, scope.period, scope.periodCode, code});
    transaction.commit();
    return std::nullopt;
}

int standardChartSize(db::Database& db) {
    return db.scalar(s("SELECT COUNT(*) FROM hesapplanimaster")).toInt();
}

// Returns 0 both when the chart already has accounts and when the standard chart is empty;
// standardChartSize tells the two apart.
int copyStandardChart(db::Database& db, const ChartScope& scope) {
    db::Transaction transaction(db);
    // The company's rows locked, so two users copying at once cannot both find the chart empty.
    if (db.scalar(
              s("SELECT COUNT(*) FROM (SELECT HesapKodu FROM hesapplani WHERE SirKod = ? AND DONEM = ? AND "
                "DONEMKODU = ? FOR UPDATE) AS taken"),
              {scope.company, scope.period, scope.periodCode})
            .toInt() > 0)
        return 0;
    // The three bound values stand in the SELECT list and are repeated on every copied row.
    // Columns not named here, the balances among them, take the table's defaults.
    const int copied = db.execAffected(
        s("INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, HesapKoduB, Aciklama1, Aciklama2, "
          "Kategori, HesapTipi, Birim, ANAKategori, DURUM, DOVIZTURU) "
          "SELECT ?, HesapKodu, ?, ?, HesapKoduB, Aciklama1, Aciklama2, Kategori, HesapTipi, Birim, "
          "ANAKategori, "
          "DURUM, DOVIZTURU FROM hesapplanimaster ORDER BY HesapKodu"),
        {scope.company, scope.period, scope.periodCode});
    transaction.commit();
    return copied;
}

}  // namespace zitra::accounting
