// Prints the one table of a benchmark run from the programs' JSON files (and the peer's):
//   bench_table [--json OUT] FILE...
// --json writes every entry of our programs into one file in Google Benchmark's own format.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <iostream>

#include "results.h"

namespace {

using zitra::bench::Figure;
using zitra::bench::Row;

// Picks the unit by size: 1.5 becomes "1.50 s", 0.25 becomes "250 ms", 0.0123 becomes "12.30 ms"
// and 0.0005 becomes "500 us".
QString duration(double seconds) {
    if (seconds >= 1)
        return QStringLiteral("%1 s").arg(seconds, 0, 'f', 2);
    if (seconds >= 0.001)
        return QStringLiteral("%1 ms").arg(seconds * 1e3, 0, 'f', seconds >= 0.1 ? 0 : 2);
    return QStringLiteral("%1 us").arg(seconds * 1e6, 0, 'f', 0);
}

// Medians of 12 ms and 8 ms give "1.50x". The cell stays empty when either figure is missing or
// the reference is not positive, which also avoids a division by zero.
QString ratio(const std::optional<Figure>& ours, const std::optional<Figure>& reference) {
    if (!ours || !reference || reference->median <= 0)
        return {};
    return QStringLiteral("%1x").arg(ours->median / reference->median, 0, 'f', 2);
}

QString statements(const std::optional<Figure>& figure) {
    return figure && figure->statements ? QString::number(*figure->statements, 'f', 0) : QString();
}

void printTable(const zitra::bench::Results& results) {
    const bool withPeer = !results.peerName.isEmpty();
    // The statements column appears for the whole table as soon as one row or floor has a count.
    // Every line built below must then add a cell for it, or its later cells would slide under the
    // wrong heading.
    bool counted = false;
    for (const Row& row : results.rows)
        counted = counted || !statements(row.ours).isEmpty() || !statements(row.floor).isEmpty();
    QList<QStringList> lines;
    QStringList header{QStringLiteral("work"), QStringLiteral("size"), QStringLiteral("median"),
                       QStringLiteral("p95")};
    if (counted)
        header << QStringLiteral("statements");
    header << QStringLiteral("x floor");
    if (withPeer)
        header << QStringLiteral("peer median") << QStringLiteral("peer p95") << QStringLiteral("x peer");
    lines << header;
    const QString none = QStringLiteral("-");
    for (const Row& row : results.rows) {
        QStringList line{row.work, row.size};
        if (!row.failure.isEmpty()) {
            // The failure text takes the median cell, and empty cells stand in for p95, the
            // statements if shown, and the floor ratio, so the peer columns still line up.
            line << QStringLiteral("FAILED: ") + row.failure << QString();
            if (counted)
                line << QString();
            line << QString();
        } else {
            line << (row.ours ? duration(row.ours->median) : none)
                 << (row.ours ? duration(row.ours->p95) : none);
            if (counted)
                line << statements(row.ours);
            line << ratio(row.ours, row.floor);
        }
        if (withPeer)
            line << (row.peer ? duration(row.peer->median) : QString())
                 << (row.peer ? duration(row.peer->p95) : QString()) << ratio(row.ours, row.peer);
        lines << line;
        // The floor gets a line of its own below its work, with blanks for the ratio and the three
        // peer columns.
        if (row.floor) {
            QStringList floorLine{QStringLiteral("  floor (bare SQL)"), QString(),
                                  duration(row.floor->median), duration(row.floor->p95)};
            if (counted)
                floorLine << statements(row.floor);
            floorLine << QString();
            if (withPeer)
                floorLine << QString() << QString() << QString();
            lines << floorLine;
        }
    }
    // Widths are sized from the header and indexed by cell, so no line may have more cells than
    // the header.
    QList<int> widths(header.size(), 0);
    for (const QStringList& line : lines)
        for (int i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], int(line[i].size()));
    // Pads the cells to their column widths with two spaces between them, then cuts trailing
    // spaces, which empty last cells would leave behind.
    const auto print = [&](const QStringList& line) {
        QString text;
        for (int i = 0; i < line.size(); ++i) {
            // Words left, figures right.
            text += i < 2 ? line[i].leftJustified(widths[i]) : line[i].rightJustified(widths[i]);
            if (i + 1 < line.size())
                text += QStringLiteral("  ");
        }
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        std::cout << text.toStdString() << '\n';
    };
    // The header is the first line collected; it is printed apart so that the dashes, one run per
    // column width, can follow it before the rows from index 1.
    print(lines.front());
    QStringList rule;
    for (int width : widths) rule << QString(width, QLatin1Char('-'));
    print(rule);
    for (qsizetype i = 1; i < lines.size(); ++i) print(lines[i]);
    if (withPeer)
        std::cout << "peer: " << results.peerName.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    QString jsonOut;
    // The option is recognised only as the first argument and with a value after it; otherwise all
    // arguments are taken as input files.
    if (files.size() >= 2 && files.front() == QLatin1String("--json")) {
        jsonOut = files.at(1);
        files = files.mid(2);
    }
    try {
        const zitra::bench::Results results = zitra::bench::readResults(files);
        // The table is printed before the JSON file is written, so it still appears when the
        // output cannot be opened; the exit code is then 1.
        printTable(results);
        if (!jsonOut.isEmpty()) {
            QJsonObject merged{{QStringLiteral("context"), results.context},
                               {QStringLiteral("benchmarks"), results.benchmarks}};
            QFile out(jsonOut);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(QJsonDocument(merged).toJson()) < 0)
                throw std::runtime_error("cannot write " + jsonOut.toStdString());
        }
    } catch (const std::exception& error) {
        std::cerr << "bench_table: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
