// A cheque endorsement slip of 50 portfolio cheques saved as its window saves it (50 cheques moved, 50
// account rows), among 10,000 accounts, 100,000 portfolio cheques and 200,000 ledger rows; the customer
// cheque listing of one month by entry date among 1,000,000 cheque lines of five kinds over six years, beside
// the bare indexed read of the same lines; and the customer notes' figures recomputed over 200,000 notes and
// 500,000 collected parts, beside the two bare UPDATE statements.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "cheques/note_figures.h"
#include "cheques/paper_listing.h"
#include "cheques/paper_slips.h"
#include "receipt_slip/receipt_store.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;

// The seeding SQL writes this figure out as a literal 50, so the two must change together:
// `endorsementOf50` divides the cheque count by it to learn how many slips there are to pick from.
constexpr int kLines = 50;

int accountCount() {
    // Smoke mode still leaves account 7 in place, which the endorsement names.
    return smokeMode() ? 200 : 10000;
}

int chequeCount() {
    return smokeMode() ? 2000 : 100000;
}

int ledgerRowCount() {
    // In full mode there are twice as many ledger rows as cheques, so the rows from 100,001 on
    // name cheque numbers and slips that have no cheque.
    return smokeMode() ? 2000 : 200000;
}

std::string sizeLabel() {
    // A fixed English locale groups digits as 10,000 whatever the machine's own locale, so the
    // label of a benchmark is the same everywhere.
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cheques; %2 accounts, %3 cheques, %4 ledger rows")
        .arg(kLines)
        .arg(english.toString(accountCount()), english.toString(chequeCount()),
             english.toString(ledgerRowCount()))
        .toStdString();
}

// Starting, extending and saving a receipt all have to work from the same slip profile, so they
// fetch it here. The 80 must agree with the one passed to `takePortfolioPaper`.
const ReceiptProfile& profile() {
    return cheques::paperSlip(80);
}

// The moment is fixed rather than read from the clock, so the saved slips do not depend on the day
// the benchmark is run.
receipt_slip::SlipActor actor() {
    return {benchCompany(),      QStringLiteral("BENCH A.Ş."),
            QStringLiteral("1"), QStringLiteral("BENCH"),
            QStringLiteral("A"), QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
}

void seed() {
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), benchCompany(), accountCount(),
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                           "SELECT ?, seq, CONCAT('CARİ ', seq), 'TL', 'Aktif' FROM seq_1_to_{total} "
                           "WHERE seq BETWEEN ? AND ?"));
        // Received customer cheques, fifty a slip, all in the portfolio.
        insertInChunks(
            benchDatabase(), benchCompany(), chequeCount(),
            QStringLiteral("INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, FIRKOD, "
                           "FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, VADETARIHI, BANKAKODU, BANKAADI, TIP, "
                           "DURUM, TURADI) SELECT ?, 27, 1 + (seq - 1) DIV 50, 1 + (seq - 1) MOD 50, "
                           "CONCAT('C', seq), '2025-01-01', 1 + seq MOD %1, 'CARİ', 250, 250, 'TL', "
                           "'2026-06-01', 1, 'BANKA', 'B', 'PORTFÖYDE', 'MÜŞTERİ ÇEKİ' FROM "
                           "seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(accountCount()));
        insertInChunks(
            benchDatabase(), benchCompany(), ledgerRowCount(),
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, SIRA, ISLEMTURU, "
                           "KAYNAKFISTUR, FISNO, TARIH, BORC, ALACAK, TUTAR, ACIKLAMA) SELECT ?, "
                           "1 + seq MOD %1, CONCAT('C', seq), 1 + (seq - 1) MOD 50, '27', 27, "
                           "1 + (seq - 1) DIV 50, '2025-01-01', 0, 250, 250, '' FROM seq_1_to_{total} "
                           "WHERE seq BETWEEN ? AND ?")
                .arg(accountCount()));
        // Renews the index statistics after the bulk insert, so that the optimizer plans the
        // measured queries for the seeded sizes and not for a nearly empty table.
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE cekdetay"));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE carihareket"));
        expectCount(benchDatabase(), QStringLiteral("cheques"),
                    QStringLiteral("SELECT COUNT(*) FROM cekdetay WHERE SIRKOD = ?"), {benchCompany()},
                    chequeCount());
    });
}

// A new endorsement of the next 50 portfolio cheques to one account, as the picker hands them over.
Receipt endorsementOf50() {
    // Kept across calls so that each receipt takes the cheques of another source slip. With 2,000
    // slips the first call reads slip 1 % 2000 + 1 = 2, call 1,999 reads slip 2000, call 2,000
    // reads slip 1, and only then do slips repeat.
    static int next = 0;
    QVariantMap header = profile().headerDefaults;
    // The currency goes into the header before `startReceipt` sees it; `header` is a copy, so the
    // shared profile defaults stay as they are.
    header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
    Receipt receipt = receipt_slip::startReceipt(benchDatabase(), profile(), actor(), header);
    const auto cheques = benchDatabase().rows(
        QStringLiteral("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27 AND TIP = 'B' AND FISNO = ?"),
        {benchCompany(), double(++next % (chequeCount() / kLines) + 1)});
    for (const QVariantMap& cheque : cheques) {
        // The last line is looked up again on each pass, because `appendLine` below provides the
        // line for the next cheque. The first pass relies on `startReceipt` having left at least
        // one line, and after the last cheque one unfilled line remains at the end.
        QVariantMap& line = receipt.lines.back();
        // The code and name repeat what `seed` stores for account 7, so the slip refers to an
        // existing account.
        line.insert(QStringLiteral("FIRKOD"), 7.0);
        line.insert(QStringLiteral("FIRADI"), QStringLiteral("CARİ 7"));
        cheques::takePortfolioPaper(line, cheque, 80);
        receipt_slip::appendLine(benchDatabase(), profile(), receipt);
    }
    return receipt;
}

int listedLineCount() {
    return smokeMode() ? 5000 : 1000000;
}

// Lines of the five kinds in turn, one entry date a line spread over 2020 to 2025, in their own company.
const QString& listingCompany() {
    // The listing lines share the table `cekdetay` with the portfolio cheques. A separate company
    // code keeps them out of the endorsement's cheque query and of the count check in `seed`,
    // which both filter by company.
    static const QString company = QStringLiteral("LST");
    return company;
}

// The kind follows seq MOD 5, so FISTUR 27 belongs to the rows with remainder 1. Entry dates
// repeat after 2190 days, a multiple of 5, so one date holds a single kind. 1 March 2024 is day
// 1521, also remainder 1; FISTUR 27 therefore falls on 1, 6, 11, 16, 21, 26 and 31 March. With 456
// rows a date, the month holds 3,192 such lines in full mode, and 14 in smoke mode. Another cycle
// length or month changes these figures.
void seedListing() {
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), listingCompany(), listedLineCount(),
            QStringLiteral(
                "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, VADETARIHI, FIRKOD, "
                "FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, TIP, DURUM) SELECT ?, ELT(1 + seq MOD 5, 26, 27, "
                "80, 100, 101), 1 + (seq - 1) DIV 50, 1 + (seq - 1) MOD 50, CONCAT('L', seq), "
                "DATE_ADD('2020-01-01', INTERVAL seq MOD 2190 DAY), DATE_ADD('2020-03-01', INTERVAL "
                "seq MOD 2190 DAY), 1 + seq MOD 1000, 'CARİ', 100, 100, 'TL', ELT(1 + seq MOD 3, 'B', "
                "'T', 'C'), 'PORTFÖYDE' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE cekdetay"));
    });
}

int figuredNoteCount() {
    return smokeMode() ? 2000 : 200000;
}

int collectedPartCount() {
    return smokeMode() ? 5000 : 500000;
}

const QString& figuresCompany() {
    static const QString company = QStringLiteral("NTF");
    return company;
}

std::string figuresSize() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 customer notes, %2 collected parts")
        .arg(english.toString(figuredNoteCount()), english.toString(collectedPartCount()))
        .toStdString();
}

// Customer notes issued over two years, a tenth of them without a due date and some collected in part; the
// collected parts spread over the notes, a twentieth of them without a collection date.
void seedFigures() {
    // Note 7 is issued on 2024-01-08, due on 2024-02-08 and has 3 * 100 of its 1000 collected. The
    // amounts collected cycle through 0, 100, 200 and 300, so a quarter of the notes are
    // untouched.
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), figuresCompany(), figuredNoteCount(),
            QStringLiteral(
                "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FISTAR, VADETARIHI, FIRKOD, "
                "FIRADI, TUTAR, ALINAN, TIP, SATICIKODU) SELECT ?, 29, 1 + (seq - 1) DIV 20, "
                "1 + (seq - 1) MOD 20, CONCAT('N', seq), DATE_ADD('2024-01-01', INTERVAL seq MOD 730 DAY), "
                "IF(seq MOD 10 = 0, NULL, DATE_ADD('2024-02-01', INTERVAL seq MOD 760 DAY)), 1 + seq MOD "
                "1000, 'CARİ', 1000, (seq MOD 4) * 100, 'B', seq MOD 7 FROM seq_1_to_{total} WHERE seq "
                "BETWEEN ? AND ?"));
        // Parts find their note by SENETNO, not by slip: parts are numbered fifty a slip and notes
        // twenty. Part 1 belongs to N2, and since parts outnumber notes by 2.5 to 1 in both modes,
        // a note gets two or three parts.
        insertInChunks(
            benchDatabase(), figuresCompany(), collectedPartCount(),
            QStringLiteral(
                "INSERT INTO musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, "
                "FISTAR, VADETARIHI, TAHSILTARIHI, FIRKOD, FIRADI, TUTAR) SELECT ?, 29, 1 + (seq - 1) DIV "
                "50, 1 + (seq - 1) MOD 50, 1, CONCAT('N', 1 + seq MOD %1), DATE_ADD('2024-01-01', INTERVAL "
                "seq MOD 730 DAY), DATE_ADD('2024-02-01', INTERVAL seq MOD 760 DAY), IF(seq MOD 20 = 0, "
                "NULL, DATE_ADD('2024-01-01', INTERVAL seq MOD 800 DAY)), 1 + seq MOD 1000, 'CARİ', 100 "
                "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(figuredNoteCount()));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE senetdetay"));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE musterisenetdetayhareketleri"));
        expectCount(benchDatabase(), QStringLiteral("notes"),
                    QStringLiteral("SELECT COUNT(*) FROM senetdetay WHERE SIRKOD = ? AND FISTUR = 29"),
                    {figuresCompany()}, figuredNoteCount());
    });
}

// Each run is on a day of its own, so every note's days overdue change; the parts' figures are emptied
// before it (untimed), so each run writes them all again.
QDate nextFiguresDay() {
    // The recomputation and its floor draw on this one counter, so neither repeats a day the other
    // has used; the first day handed out is 2 January 2026. On a repeated day the stored values
    // would already be right, and the server does not rewrite rows that an UPDATE leaves
    // unchanged.
    static QDate day(2026, 1, 1);
    day = day.addDays(1);
    return day;
}

// A part's figure depends on its own two dates and not on the day of the run, so without this a
// second run would find the values in place and write nothing. It also keeps the check after
// `prepareNoteFigures` from passing on figures left by an earlier run.
void emptyPartFigures() {
    benchDatabase().exec(
        QStringLiteral("UPDATE musterisenetdetayhareketleri SET OZELKOD = NULL WHERE SIRKOD = ?"),
        {figuresCompany()});
}

}  // namespace

void registerBenchmarks() {
    addWorkBesideFloor(
        {"customer note figures recomputed", figuresSize(), 5}, [](benchmark::State&) { seedFigures(); },
        [] {
            cheques::prepareNoteFigures(benchDatabase(), figuresCompany(), nextFiguresDay());
            if (benchDatabase()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM musterisenetdetayhareketleri WHERE SIRKOD "
                                           "= ? AND OZELKOD IS NOT NULL"),
                            {figuresCompany()})
                    .toInt() == 0)
                throw std::runtime_error("no collected part was figured");
        },
        [] {
            // Static, so the statements are created on the first floor run and reused later. Note
            // 7 gets 1000 - 300 = 700 remaining, a term of 31 days and, on 2 January 2026, 694
            // days overdue. A missing due or collection date makes DATEDIFF, and so the figure,
            // NULL.
            static PreparedStatement notes(QStringLiteral(
                "UPDATE senetdetay SET KALAN = TUTAR - ALINAN, VADEGUN = DATEDIFF(VADETARIHI, FISTAR), "
                "VADEASIMI = DATEDIFF(?, VADETARIHI) WHERE SIRKOD = ? AND FISTUR = 29"));
            static PreparedStatement parts(
                QStringLiteral("UPDATE musterisenetdetayhareketleri SET OZELKOD = DATEDIFF(TAHSILTARIHI, "
                               "FISTAR) WHERE SIRKOD = ?"));
            notes.run({nextFiguresDay(), figuresCompany()});
            parts.run({figuresCompany()});
        },
        emptyPartFigures);

    // Shared by the set-up and the measured call, which keep it alive after this function returns.
    auto listing = std::make_shared<BenchContext>();
    addWorkBesideFloor(
        {"customer cheque listing by entry date, one month",
         QLocale(QLocale::English).toString(listedLineCount()).toStdString() +
             " cheque lines of five kinds, six years",
         40, true},
        [listing](benchmark::State&) {
            seedListing();
            // The filter values name no company, so the context has to point at the listing's
            // company before the first run.
            listing->context.sirketBilgileri().SIRKOD = listingCompany();
        },
        [listing] {
            const report_form::ReportDeclaration d = cheques::paperListing(cheques::customerChequeListing());
            report_form::FilterValues values;
            values.from = QDate(2024, 3, 1);
            values.to = QDate(2024, 3, 31);
            values.options = {{QStringLiteral("liste"), 0}, {QStringLiteral("kosul"), 0}};
            // The same wide range is given for each key; the seeded account codes, 1 to 1000, lie
            // well inside it.
            for (const char* key :
                 {"hesapTuru", "grup", "grup1", "grup2", "grup3", "cari", "satici", "banka"})
                values.ranges.insert(QString::fromLatin1(key),
                                     {QStringLiteral("0"), QStringLiteral("999999999")});
            const report_form::ListResult result = d.list({listing->context, benchDatabase(), values});
            // An empty result would be quick and look like a good timing, so it ends the benchmark
            // instead.
            if (result.rows.empty())
                throw std::runtime_error("the listing found no cheque");
        },
        [] {
            // Reads the same company and month as the listing above, so the gap between the two
            // timings is the listing's own work.
            const auto rows = benchDatabase().rows(
                QStringLiteral("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27 AND FISTAR "
                               "BETWEEN ? AND ? ORDER BY FISTAR"),
                {listingCompany(), QDate(2024, 3, 1), QDate(2024, 3, 31)});
            if (rows.empty())
                throw std::runtime_error("the bare read found no cheque");
        });

    auto receipt = std::make_shared<Receipt>();
    addWork(
        {"cheque endorsement slip save", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [receipt] {
            // A refused save comes back as an outcome, not necessarily as an exception; without
            // this check it would be timed as if the slip had been stored.
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(benchDatabase(), profile(), actor(), *receipt);
            if (!outcome.done())
                throw std::runtime_error("the endorsement was not saved: " + outcome.message.toStdString());
        },
        [receipt] { *receipt = endorsementOf50(); });
}

}  // namespace zitra::bench
