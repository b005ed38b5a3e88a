/*
 * Runs the query behind each side list of the statement window for one company and account.
 * statementList() picks the SQL by enumerator; the four note and cheque lists share papers(),
 * which builds their text, and the others carry their own. Some lists take the period and others
 * ignore it, which decides the set of parameters bound.
 */
#include "account-reports/statement_lists.h"

#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using text::s;

// The three arguments go into the SQL text unchanged, so they must be literals of this program.
// Company and account remain the two question marks, in that order.
QString papers(const char* table, const char* number, const char* condition) {
    // Compares the characters and not the pointers, because equal literals need not share one
    // address.
    const bool notes = QLatin1String(table) == QLatin1String("senetdetay");
    // The arg() overload with several strings fills all marks in one pass, so a percent sign
    // inside an inserted condition is not taken for a mark.
    return s("SELECT SIRKOD, FISTUR, MAKBUZNO, %1, FISTAR, VADETARIHI, FIRKOD, FIRADI, TUTAR, ACIKLAMA, "
             "DURUM, %2 "
             "FROM %3 WHERE SIRKOD = ? AND FIRKOD = ? AND %4 ORDER BY SIRKOD, FIRKOD, VADETARIHI")
        .arg(QString::fromLatin1(number), notes ? s("ALINAN, KALAN, VADEGUN") : s("BANKAADI"),
             QString::fromLatin1(table), QString::fromLatin1(condition));
}

}  // namespace

std::vector<QVariantMap> statementList(db::Database& db, const QString& company, double account,
                                       const QDate& from, const QDate& to, StatementList list) {
    // For the queries with two question marks; `period` is for those with four. A query moved from
    // one to the other needs its marks changed with it.
    const QVariantList key{company, account};
    const QVariantList period{company, account, from, to};
    switch (list) {
        case StatementList::CustomerNotes:
            return db.rows(papers("senetdetay", "SENETNO", "FISTUR = 29 AND TIP = 'B'"), key);
        case StatementList::CustomerCheques:
            return db.rows(papers("cekdetay", "CEKNO", "FISTUR IN (27, 80)"), key);
        case StatementList::OwnNotes:
            return db.rows(papers("senetdetay", "SENETNO", "FISTUR = 28 AND TIP = 'B'"), key);
        case StatementList::OwnCheques:
            return db.rows(papers("cekdetay", "CEKNO", "FISTUR = 26"), key);
        case StatementList::Transport:
            return db.rows(
                s("SELECT * FROM nakliye WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY GIRISTARIHI, SIRAKODU"),
                key);
        case StatementList::Wages:
            return db.rows(s("SELECT * FROM stkdet WHERE SIRKOD = ? AND FIRKOD = ? AND FISTUR IN (300, 350) "
                             "ORDER BY MALADI"),
                           key);
        case StatementList::Loadings:
            // FIYAT is worked out here: SATISTUTARI 5000 over NETKG 2000 gives 2.5. The IF returns
            // 0 when the net weight is 0 or null, so there is no division by zero.
            return db.rows(
                s("SELECT FISNO, TARIH, PARTINO, IRSALIYENO, ACIKLAMA, FIRKOD, FIRMAADI, PALET, BURUTKG, "
                  "KASA, "
                  "PALETDARA, KASADARASI, TOPLAMDARA, NETKG, IF(NETKG <> 0, SATISTUTARI / NETKG, 0) AS "
                  "FIYAT, "
                  "SATISTUTARI, PLAKA, NAKLIYECI, SOFOR, SOFORTELEFON, DOVIZTURU, HESAPTURU, FIRMAGRUPKODU, "
                  "FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2, FIRMAALTGRUPKODU3, AFIRKOD, AFIRMAADI, ADRES, "
                  "GUMRUKFIRKOD, "
                  "GUMRUKFIRMA, GUMRUKBEDELI, NAKFIRKOD, NAKFIRMADI, NAVLONBEDELI, TUTAR, INDIRIM1, "
                  "INDIRIM2, "
                  "TOPLAMINDIRIM FROM yuklemeana WHERE SIRKOD = ? AND FIRKOD = ? AND TARIH BETWEEN ? AND ? "
                  "ORDER BY TARIH, FISNO"),
                period);
        case StatementList::LoadingTotals:
            // Loadings whose DOVIZTURU is empty or null appear in the Loadings list but enter none
            // of these totals.
            return db.rows(
                s("SELECT DOVIZTURU, SUM(PALET) AS PALET, SUM(BURUTKG) AS BURUTKG, SUM(KASA) AS KASA, "
                  "SUM(TOPLAMDARA) AS TOPLAMDARA, SUM(NETKG) AS NETKG, SUM(SATISTUTARI) AS SATISTUTARI "
                  "FROM yuklemeana WHERE SIRKOD = ? AND FIRKOD = ? AND TARIH BETWEEN ? AND ? "
                  "AND DOVIZTURU <> '' GROUP BY DOVIZTURU ORDER BY DOVIZTURU"),
                period);
        case StatementList::WeighbridgeSlips:
            return db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FIRKOD = ? AND FISTUR = 10 AND "
                             "GIRISKODU > 0 AND GIRISTARIHI BETWEEN ? AND ? ORDER BY GIRISKODU"),
                           period);
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new enumerator lacks its case.
    return {};
}

}  // namespace zitra::account_reports
