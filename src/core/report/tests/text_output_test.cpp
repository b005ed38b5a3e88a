/*
 * Checks the bytes of text-mode print jobs and how they reach a print queue. The expected jobs are
 * put together from literal data lines by a few helpers and compared with what renderTextJob makes
 * of a report prepared from the shared fixture. Sending is tried in two ways: with a sender that
 * keeps the jobs in memory, and with a shell script named lp, placed first on the PATH, that fails
 * on purpose.
 */
#include "report/text_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "report/paginator.h"
#include "report/report.h"
#include "report_fixture.h"

using namespace zitra::report;

namespace {

QByteArray sp(int count) {
    return QByteArray(count, ' ');
}

// The literals are split because a hex escape takes every hex digit that follows: \x1BE in one
// piece would be a single oversized escape, not ESC and the letter E. The split words further down
// have the same reason.
const QByteArray kBoldOn =
    "\x1B"
    "E";
const QByteArray kBoldOff =
    "\x1B"
    "F";
// "FİŞ LİSTESİ" and the other Turkish letters in code page 857: İ 98, Ş 9E, Ç 80, Ü 9A, ü 81, Ö 99, ç 87.
const QByteArray kTitle = kBoldOn + "F\x98\x9E L\x98STES\x98" + kBoldOff + sp(12);

// Each line gets its CR LF here, so an empty string still counts as one printed blank line. With
// formFeeds every page ends in a form feed, the last one included.
QByteArray job(const QByteArray& start, const std::vector<std::vector<QByteArray>>& pages, bool formFeeds) {
    QByteArray bytes = start;
    for (const auto& page : pages) {
        for (const QByteArray& line : page) bytes += line + "\r\n";
        if (formFeeds)
            bytes += '\x0C';
    }
    return bytes;
}

// A linesPerPage above 0 gives a paged form, 0 a continuous roll.
QByteArray render(int linesPerPage) {
    return renderTextJob(prepareReport(reporttest::textListing(linesPerPage), reporttest::sampleData()));
}

// Shows where two jobs part, since raw bytes print badly.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected) {
    // Stops at the first unequal byte, or at the shorter job's end when one job begins with the
    // other; that side then prints as empty.
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    return "at byte " + std::to_string(i) + ": actual \"" + actual.mid(i, 40).toHex(' ').toStdString() +
           "\" expected \"" + expected.mid(i, 40).toHex(' ').toStdString() + "\"";
}

// The documents and their lines as the listing prints them, in order.
const std::vector<QByteArray> kDataLines = {
    "  1 ALFA GIDA",
    "  Limon" + sp(13) + "1.250,50",
    "  Portakal" + sp(12) + "100,00",
    "  Mandalina" + sp(12) + "20,25",
    "  2 BETA \x9E"
    "EKER",
    "  Greyfurt" + sp(12) + "300,00",
    "  \x80ilek" + sp(16) + "45,50",
    "  3 GAMA \x80\x98"
    "FTL\x98K",
    "  \x9E"
    "eftali" +
        sp(14) + "10,00",
    "  Ayva" + sp(17) + "20,00",
    "  \x9Az\x81m" + sp(17) + "30,00",
    "  \x99l\x87"
    "ek" +
        sp(16) + "40,40",
};
// The blanks before the amount stay outside the bold codes, because the grid marks only a text's
// own characters as bold. The amount is the sum of both page sums: 1.670,75 + 145,90 = 1.816,65.
const QByteArray kTotal = "  TOPLAM" + sp(12) + kBoldOn + "1.816,65" + kBoldOff;

// Takes the data lines from `from` up to but not including `to`. Equal bounds add none, as on the
// last page of the paged listing.
std::vector<QByteArray> page(const QByteArray& header, std::size_t from, std::size_t to,
                             std::vector<QByteArray> after) {
    std::vector<QByteArray> lines{header};
    lines.insert(lines.end(), kDataLines.begin() + from, kDataLines.begin() + to);
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

// Each footer sums its own page: 1.250,50 + 100,00 + 20,25 + 300,00 = 1.670,75, then 45,50 + 10,00
// + 20,00 + 30,00 + 40,40 = 145,90. The third page has only the total, so five blank lines keep
// the footer on line eight, and its sum is 0,00.
TEST(TextOutput, pagedFormIsByteExact) {
    // Eight lines a page: the header, six body lines, the footer with the page's sum.
    const QByteArray expected = job(
        "\x1B@\x1B"
        "C\x08",
        {
            page(kTitle + "SAYFA:1/3", 0, 6, {"  Ara toplam" + sp(8) + "1.670,75"}),
            page(kTitle + "SAYFA:2/3", 6, 12, {"  Ara toplam" + sp(10) + "145,90"}),
            page(kTitle + "SAYFA:3/3", 0, 0, {kTotal, "", "", "", "", "", "  Ara toplam" + sp(12) + "0,00"}),
        },
        true);
    const QByteArray actual = render(8);
    EXPECT_EQ(actual, expected) << firstDifference(actual, expected);
}

// All twelve data lines share one page, so the page sum equals the total and no blank lines pad
// the footer down. ESC C is absent too, since a roll has no form length.
TEST(TextOutput, continuousRollHasNoFormFeedAndFootsAfterTheContent) {
    const QByteArray expected = job(
        "\x1B@", {page(kTitle + "SAYFA:1/1", 0, 12, {kTotal, "  Ara toplam" + sp(8) + "1.816,65"})}, false);
    const QByteArray actual = render(0);
    EXPECT_EQ(actual, expected) << firstDifference(actual, expected);
}

TEST(TextOutput, condensedFormsSwitchCondensedOnAfterTheReset) {
    ReportTemplate t = reporttest::textListing(0);
    t.text.condensed = true;
    // ESC @ clears the printer's settings, so a condensed code sent before it would be lost. With
    // 0 lines per page no ESC C comes between the two.
    EXPECT_TRUE(renderTextJob(prepareReport(t, reporttest::sampleData())).startsWith("\x1B@\x0F"));
}

TEST(TextOutput, linesBoxesAndWrappedTextsOnTheGrid) {
    ReportTemplate t;
    t.mode = ReportMode::Text;
    t.text.columns = 12;
    t.text.linesPerPage = 0;
    Band b = reporttest::band(BandType::Title, "Baslik", 5);
    ReportObject box;
    box.kind = ObjectKind::Rectangle;
    box.width = 12;
    box.height = 4;
    ReportObject rule;
    rule.kind = ObjectKind::Line;
    rule.y = 4;
    rule.width = 6;
    ReportObject wrapped = reporttest::text(1, 1, 10, 2, "bir iki üç dört beş", HAlign::Center);
    wrapped.wordWrap = true;
    b.objects = {box, rule, wrapped};
    t.bands = {b};
    const QByteArray actual = renderTextJob(prepareReport(t, {}));
    EXPECT_EQ(
        actual,
        job("\x1B@", {{"+----------+", "|bir iki \x81\x87|", "| d\x94rt be\x9F |", "+----------+", "------"}},
            false))
        << actual.toHex(' ').toStdString();
}

// Keeps each job with its queue in the order sent and reports success, so a test can look at every
// copy.
class CapturingTextSender : public RawPrintSender {
  public:
    Outcome send(const QString& queue, const QByteArray& bytes) override {
        sent.push_back({queue, bytes});
        return Outcome::success();
    }
    std::vector<std::pair<QString, QByteArray>> sent;
};

// Copies are made by sending the whole job again, not by passing a count along, so two copies mean
// two equal byte arrays. The test holds its own shared pointer to the sender to read them after
// print().
TEST(TextOutput, aReportSendsItsTextJobToTheQueueOncePerCopy) {
    auto sender = std::make_shared<CapturingTextSender>();
    Report report(sender);
    report.setTemplate(reporttest::textListing(8));
    report.setDataset("fis", reporttest::documents());
    report.setDataset("det", reporttest::lines());
    report.setPrinterName("EPSON_LQ");
    report.setCopies(2);
    ASSERT_TRUE(report.print());
    ASSERT_EQ(sender->sent.size(), 2u);
    EXPECT_EQ(sender->sent[0].first, "EPSON_LQ");
    EXPECT_EQ(sender->sent[0].second, render(8));
    EXPECT_EQ(sender->sent[1].second, render(8));
    EXPECT_EQ(report.textJob(), render(8));
}

}  // namespace

namespace {

// lp as a machine without a print queue answers, in the system's words.
class FailingLp : public ::testing::Test {
  protected:
    // The script's folder goes in front of the old PATH, so lp resolves to the script while cat is
    // still found behind it. The script reads its input to the end before it fails, so the exit
    // code and the error text are what send() has to report.
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath("lp"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat >/dev/null\necho 'lp: Error - No default destination.' >&2\nexit 1\n");
        // Closing writes out the buffered script, which must be complete before anything runs it.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (bin.path() + ":" + path).toUtf8());
    }
    // PATH belongs to the whole test process, so later tests need the old value back.
    void TearDown() override { qputenv("PATH", path.toUtf8()); }
    QTemporaryDir bin;
    // Read when the fixture is constructed, before SetUp changes the variable.
    QString path = qEnvironmentVariable("PATH");
};

TEST_F(FailingLp, aQueueThatCannotTakeTheJobSaysSoInTurkishWithTheSystemsTextUnderAyrinti) {
    const QString detail = "\n\nAyrıntı: lp: Error - No default destination.";
    EXPECT_EQ(LpRawSender().send("YOK_BOYLE_KUYRUK", "x\r\n").message,
              "\"YOK_BOYLE_KUYRUK\" yazıcısına gönderilemedi." + detail);
    // Without a queue named, the same words as the graphic path.
    const Outcome sent = LpRawSender().send({}, "x\r\n");
    EXPECT_FALSE(sent);
    // The wording depends on whether the machine running the test has a default printer, so both
    // cases are covered.
    if (QPrinterInfo::defaultPrinterName().isEmpty())
        EXPECT_EQ(sent.message, "Varsayılan yazıcı bulunamadı." + detail);
    else
        EXPECT_EQ(sent.message, "Varsayılan yazıcıya gönderilemedi." + detail);
}

}  // namespace
