// A figure typed into a field is read by the one parser of typed figures (format::parseNumber), so "32,5" and
// "1.000" read as the screens show them. A field's text read by Qt's own conversions takes "32.5", refuses
// "32,5" (giving 0) and reads "1.000" as 1: another figure than the clerk typed, or none. This reads the
// sources and names each place that reads a widget's text so.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// A widget's text (as typed, or a list's current entry) turned into a number by QString's conversions.
const QRegularExpression& textReadAsNumber() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\b(text|currentText|displayText)\(\)\s*(\.\s*(trimmed|simplified)\(\)\s*)*\.\s*)"
                       R"(to(Double|Float|Int|UInt|Long|ULong|LongLong|ULongLong|Short|UShort)\()"));
    return pattern;
}

// The places that read no typed figure, each with its reason.
const char* const kNotTyped[][2] = {
    {"src/weighbridge-app/voucher_serial_panel.cpp", "a port speed chosen from the list's fixed entries"},
};

QStringList readsIn(const QString& text) {
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString code = lines[i].section(QStringLiteral("//"), 0, 0);
        if (textReadAsNumber().match(code).hasMatch())
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
    }
    return found;
}

TEST(TypedFiguresSources, theCheckNamesAWidgetsTextReadByQtsConversionsOnly) {
    const struct {
        const char* code;
        bool named;
    } cases[] = {
        {"const double x = edit->text().toDouble();", true},
        {"code_->text().trimmed().toLongLong(&whole);", true},
        {"speed_->currentText().toInt()", true},
        {"const auto x = format::parseNumber(edit->text());", false},
        {"row.value(column).toDouble()", false},
        {"// edit->text().toDouble() was wrong", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!readsIn(QString::fromLatin1(c.code)).isEmpty(), c.named) << c.code;
}

TEST(TypedFiguresSources, everyTypedFigureIsReadByTheOneParser) {
    const QDir root(qEnvironmentVariable("ZITRA_SOURCE_DIR"));
    ASSERT_TRUE(root.exists(QStringLiteral("src/core/format/number_text.h")))
        << "ZITRA_SOURCE_DIR names no source tree";
    QStringList faults;
    int files = 0;
    QDirIterator it(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        if (path.contains(QLatin1String("/tests/")) || path.contains(QLatin1String("/testing/")))
            continue;
        bool exempt = false;
        for (const auto& [file, reason] : kNotTyped) exempt = exempt || path == QLatin1String(file);
        QFile source(root.filePath(path));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        if (exempt)
            continue;
        for (const QString& read : readsIn(QString::fromUtf8(source.readAll()))) faults << path + u':' + read;
    }
    EXPECT_GT(files, 500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " widget texts read by Qt's conversions, not by "
                                  << "format::parseNumber:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
