/*
 * Turns a prepared report into one raw byte job for a dot-matrix printer and hands such jobs to
 * the lp command. renderTextJob writes the setup codes once, then takes each page's character grid
 * and encodes it line by line. Sending is separate and passes the bytes on unchanged, blocking the
 * caller until lp ends or the wait runs out.
 */
#include "report/text_output.h"

#include <QPrinterInfo>
#include <QProcess>

#include "format/code_page.h"
#include "report/text_grid.h"

namespace zitra::report {

namespace {

constexpr char kEsc = '\x1B';
const QByteArray kReset{"\x1B@"};
const QByteArray kCondensed{"\x0F"};
const QByteArray kBoldOn{
    "\x1B"
    "E"};
const QByteArray kBoldOff{
    "\x1B"
    "F"};
const QByteArray kLineEnd{"\r\n"};
constexpr char kFormFeed = '\x0C';

// Collects runs of equal weight and writes one out whenever the weight changes or the text ends.
// For a bold "AB" and a plain "C" the result is ESC E, AB, ESC F, C.
QByteArray encodeLine(const QString& line, const std::vector<bool>& bold) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == QLatin1Char(' ')) --end;
    QByteArray bytes;
    bool inBold = false;
    qsizetype start = 0;
    // The loop runs one step past the last character to write the final run.
    for (qsizetype i = 0; i <= end; ++i) {
        const bool wantBold = i < end && bold[i];
        if (i == end || wantBold != inBold) {
            bytes += format::toCodePage(QStringView(line).mid(start, i - start), format::CodePage::Dos857);
            start = i;
            // At the line's end a code is needed only if bold is still on; switching it off here
            // keeps bold from running into the next line.
            if (i < end || inBold)
                bytes += wantBold ? kBoldOn : kBoldOff;
            inBold = wantBold;
        }
    }
    return bytes;
}

bool blank(const QString& line) {
    return line.trimmed().isEmpty();
}

}  // namespace

QByteArray renderTextJob(const PreparedReport& report) {
    const TextSetup& setup = report.layout.text;
    const bool paged = setup.linesPerPage > 0;
    // The reset comes first because it would undo the form length and condensed codes if it
    // followed them.
    QByteArray job = kReset;
    if (paged) {
        job += kEsc;
        job += 'C';
        // The length travels as a single byte, capped at 127; 8 lines go out as 0x08.
        job += char(std::min(setup.linesPerPage, 127));
    }
    if (setup.condensed)
        job += kCondensed;
    for (int page = 0; page < int(report.pages.size()); ++page) {
        const TextGrid grid = buildTextGrid(report, page);
        int count = int(grid.lines.size());
        // A page with nothing on it comes down to its form feed alone. On a roll the blank lines
        // stay, as they are what moves the paper.
        if (paged)
            while (count > 0 && blank(grid.lines[count - 1])) --count;
        for (int line = 0; line < count; ++line)
            job += encodeLine(grid.lines[line], grid.bold[line]) + kLineEnd;
        if (paged)
            job += kFormFeed;
    }
    return job;
}

Outcome LpRawSender::send(const QString& queue, const QByteArray& bytes) {
    QStringList arguments;
    // Queue and options are separate arguments with no shell between, so blanks or quotes in a
    // queue name reach lp as they are.
    if (!queue.isEmpty())
        arguments << QStringLiteral("-d") << queue;
    arguments << QStringLiteral("-o") << QStringLiteral("raw");
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted())
        return Outcome::failure(QStringLiteral("Yazdırma komutu (lp) çalıştırılamadı."));
    lp.write(bytes);
    // lp reads its input to the end, so without closing the channel it would go on waiting for
    // more.
    lp.closeWriteChannel();
    // Waits up to 60 seconds; running out of time, a crash and a non-zero exit code all count as
    // failure. Success means that lp took the job, not that paper was printed.
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // The user reads what the graphic path says; lp's own words (English, the system's) go below.
        QString message = !queue.isEmpty() ? QStringLiteral("\"%1\" yazıcısına gönderilemedi.").arg(queue)
                          : QPrinterInfo::defaultPrinterName().isEmpty()
                              ? QStringLiteral("Varsayılan yazıcı bulunamadı.")
                              : QStringLiteral("Varsayılan yazıcıya gönderilemedi.");
        const QString detail = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (!detail.isEmpty())
            message += QStringLiteral("\n\nAyrıntı: ") + detail;
        return Outcome::failure(message);
    }
    return Outcome::success();
}

}  // namespace zitra::report
