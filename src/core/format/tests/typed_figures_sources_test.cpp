// A figure typed into a field is read by the one parser of typed figures (format::parseNumber), so "32,5" and
// "1.000" read as the screens show them. A field's text read by Qt's own conversions takes "32.5", refuses
// "32,5" (giving 0) and reads "1.000" as 1: another figure than the clerk typed, or none. This reads the
// sources and names each place that reads a widget's text so.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "testing/source_tree.h"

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
    const std::vector<zitra::testing::SourceFile> sources = zitra::testing::suiteSources();
    ASSERT_GT(sources.size(), 500u) << "ZITRA_SOURCE_DIR names no source tree";
    QStringList faults;
    for (const zitra::testing::SourceFile& source : sources) {
        bool exempt = false;
        for (const auto& [file, reason] : kNotTyped) exempt = exempt || source.path == QLatin1String(file);
        if (!exempt)
            for (const QString& read : readsIn(source.text)) faults << source.path + u':' + read;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " widget texts read by Qt's conversions, not by "
                                  << "format::parseNumber:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
