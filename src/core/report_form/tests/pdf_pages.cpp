/*
 * Reads facts back from a written PDF by running the poppler programs pdfinfo and pdftotext and
 * matching their output with regular expressions. The page count and size come from pdfinfo; the
 * two functions that look at text share one helper, which has pdftotext write the first page's
 * words and boxes to standard output. Each call starts a process of its own, and a program that
 * cannot run, takes too long or prints no matching line gives nullopt instead of an error.
 */
#include "pdf_pages.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace zitra::report_form::testing {

namespace {

QRegularExpressionMatch infoLine(const QString& info, const char* pattern) {
    // MultilineOption lets ^ match at the start of each line, so a pattern finds its line wherever
    // pdfinfo prints it.
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::MultilineOption).match(info);
}

}  // namespace

std::optional<PdfPages> pdfPages(const QString& fileName) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {fileName});
    // waitForFinished is also false when the program could not be started, so a missing pdfinfo
    // leaves here just as one that runs past 30 seconds does.
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitStatus() != QProcess::NormalExit ||
        pdfinfo.exitCode() != 0)
        return std::nullopt;
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const auto pages = infoLine(info, R"(^Pages:\s+(\d+))");
    const auto size = infoLine(info, R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const auto rotation = infoLine(info, R"(^Page rot:\s+(\d+))");
    if (!pages.hasMatch() || !size.hasMatch())
        return std::nullopt;
    PdfPages read{pages.captured(1).toInt(),
                  QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
    // The size is read as it stands before rotation. A page of 595 x 842 turned by 90 or 270
    // becomes 842 x 595, while 0, 180 or no rotation line leaves it alone.
    if (rotation.hasMatch() && rotation.captured(1).toInt() % 180 == 90)
        read.sizePt.transpose();
    return read;
}

namespace {

// The first page as pdftotext -bbox writes it out: its words with their boxes.
std::optional<QString> firstPageBoxes(const QString& fileName) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                     QStringLiteral("1"), fileName, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

std::optional<bool> textRunsDown(const QString& fileName) {
    const std::optional<QString> boxes = firstPageBoxes(fileName);
    if (!boxes)
        return std::nullopt;
    // A line of text keeps one coordinate while the next character moves on along the other: count how many
    // characters share each left edge and each top edge.
    QHash<qint64, int> sameLeft, sameTop;
    static const QRegularExpression word(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re"));
    for (auto it = word.globalMatch(*boxes); it.hasNext();) {
        const auto m = it.next();
        // Places are rounded to tenths of a point so that tiny differences still count as one
        // edge: 56.69 and 56.74 both fall under 567.
        ++sameLeft[qRound64(m.captured(1).toDouble() * 10)];
        ++sameTop[qRound64(m.captured(2).toDouble() * 10)];
    }
    if (sameLeft.isEmpty())
        return std::nullopt;
    const auto largest = [](const QHash<qint64, int>& counts) {
        int most = 0;
        for (const int count : counts) most = std::max(most, count);
        return most;
    };
    // A tie reads as text running across: a page with a single word compares 1 with 1 and gives
    // false.
    return largest(sameLeft) > largest(sameTop);
}

std::optional<PdfPageWords> firstPageWords(const QString& fileName) {
    const std::optional<QString> boxes = firstPageBoxes(fileName);
    if (!boxes)
        return std::nullopt;
    const QString& html = *boxes;
    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const auto page = pageTag.match(html);
    if (!page.hasMatch())
        return std::nullopt;
    // A page without words still gives its size with an empty list, whereas textRunsDown answers
    // nullopt for it.
    PdfPageWords read{QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}};
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The box is built from two corners. The four-number QRectF constructor would take xMax
        // and yMax as width and height.
        read.words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return read;
}

}  // namespace zitra::report_form::testing
