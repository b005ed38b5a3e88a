// Every delivered template checked for room, by arithmetic on its boxes and the schema rather than by a font:
// a text box holds the longest value its column can hold, at a fixed allowance per character of its type
// size, or wraps in a band that grows; a figure box holds a figure of fourteen whole digits through its mask;
// neighbouring texts on a band stand at least a millimetre apart. The painter shrinks whatever a real font
// still draws wider, so a figure is never cut; this check keeps the shrinking small.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <tuple>

#include "format/display_mask.h"
#include "format/number_text.h"
#include "report/expression.h"
#include "report/template_xml.h"
#include "report/text_measure.h"
#include "testing/test_database.h"

using namespace zitra::report;

namespace {

// An average letter of the proportional faces the templates name is about half as wide as the type is
// high; a digit a little more, points and commas much less.
constexpr double kEmPerCharacter = 0.5;
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kGapMm = 1;
constexpr double kSlack = 1e-6;
// Fourteen whole digits and more decimals than any mask shows: the widest figure a column holds.
constexpr double kWidestFigure = 12345678901234.5678;
// The count of rows a count value prints, at most ten million.
constexpr int kCountDigits = 7;

double roomOf(int characters, double sizePt) {
    return characters * kEmPerCharacter * sizePt * kMmPerPoint;
}

// What a field of that name prints at its longest: the declaration most tables give the column (a name
// means one thing across the schema; the odd wider copy in a log table is not what a report prints), ties
// to the widest. A field no table holds is a figure or text the window works out: not checked here.
struct ColumnRoom {
    enum class Kind { Text, Fixed, Figure } kind = Kind::Text;
    int characters = 0;
};

QHash<QString, ColumnRoom> schemaColumns() {
    struct Declaration {
        QString type;
        int width = 0;
        bool operator==(const Declaration&) const = default;
    };
    QHash<QString, std::vector<std::pair<Declaration, int>>> counts;
    for (const QVariantMap& row : zitra::testing::testDatabase().rows(QStringLiteral(
             "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
             "WHERE TABLE_SCHEMA = DATABASE()"))) {
        const Declaration d{row.value("DATA_TYPE").toString().toLower(),
                            row.value("CHARACTER_MAXIMUM_LENGTH").toInt()};
        auto& seen = counts[row.value("COLUMN_NAME").toString().toUpper()];
        auto it = std::find_if(seen.begin(), seen.end(), [&d](const auto& s) { return s.first == d; });
        if (it == seen.end())
            seen.emplace_back(d, 1);
        else
            ++it->second;
    }
    const QHash<QString, int> integerDigits{
        {"tinyint", 4}, {"smallint", 6}, {"mediumint", 8}, {"int", 11}, {"bigint", 20}};
    QHash<QString, ColumnRoom> columns;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const auto best = std::max_element(it->begin(), it->end(), [](const auto& a, const auto& b) {
            if (a.second != b.second)
                return a.second < b.second;
            if (a.first.width != b.first.width)
                return a.first.width < b.first.width;
            return a.first.type < b.first.type;
        });
        const Declaration& d = best->first;
        ColumnRoom room;
        if (d.type.contains(QLatin1String("char")) || d.type.contains(QLatin1String("text")))
            room = {ColumnRoom::Kind::Text, d.width};
        else if (d.type == QLatin1String("date"))
            room = {ColumnRoom::Kind::Fixed, 10};  // dd.MM.yyyy
        else if (d.type == QLatin1String("time"))
            room = {ColumnRoom::Kind::Fixed, 8};  // HH:mm:ss
        else if (integerDigits.contains(d.type))
            room = {ColumnRoom::Kind::Figure, integerDigits.value(d.type)};
        else if (d.type == QLatin1String("double") || d.type == QLatin1String("float") ||
                 d.type == QLatin1String("decimal"))
            room = {ColumnRoom::Kind::Figure, int(zitra::format::formatGeneral(kWidestFigure).size())};
        else
            continue;  // pictures print no text
        columns.insert(it.key(), room);
    }
    return columns;
}

// The longest text a box prints: its characters, and its widest piece that cannot be broken across lines (a
// figure, a date, a word of its own text; a name breaks between its words).
struct Longest {
    int characters = 0;
    int widestPiece = 0;
    bool figure = false;  // it prints a figure, which the painter fits rather than breaks
};

Longest longestOf(const QString& content, const ReportTemplate& layout,
                  const QHash<QString, ColumnRoom>& columns) {
    QHash<QString, Aggregate> values;
    for (const ReportValue& value : layout.values) values.insert(value.name.toUpper(), value.aggregate);
    Longest longest;
    const auto piece = [&longest](int characters) {
        longest.characters += characters;
        longest.widestPiece = std::max(longest.widestPiece, characters);
    };
    int widestLine = 0;
    const auto figure = [&longest, &piece](int characters) {
        longest.figure = true;
        piece(characters);
    };
    for (const Segment& segment : parseContent(content)) {
        switch (segment.kind) {
            case Segment::Kind::Literal: {
                // A text written on lines of its own is as wide as its widest line.
                const QStringList lines = segment.text.split(QLatin1Char('\n'));
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0) {
                        widestLine = std::max(widestLine, longest.characters);
                        longest.characters = 0;
                    }
                    longest.characters += int(lines[i].size());
                    for (const QString& word : lines[i].split(QLatin1Char(' ')))
                        longest.widestPiece = std::max(longest.widestPiece, int(word.size()));
                }
                break;
            }
            case Segment::Kind::Field: {
                if (segment.masked) {
                    figure(int(zitra::format::formatMask(kWidestFigure, segment.mask).size()));
                    break;
                }
                const auto column = columns.find(segment.field.toUpper());
                if (column == columns.end())
                    break;
                if (column->kind == ColumnRoom::Kind::Text)
                    longest.characters += column->characters;
                else if (column->kind == ColumnRoom::Kind::Figure)
                    figure(column->characters);
                else
                    piece(column->characters);
                break;
            }
            case Segment::Kind::Name: {
                const QString name = segment.text.toUpper();
                if (const auto value = values.find(name); value != values.end())
                    figure(*value == Aggregate::Count ? kCountDigits
                           : segment.masked
                               ? int(zitra::format::formatMask(kWidestFigure, segment.mask).size())
                               : int(zitra::format::formatGeneral(kWidestFigure).size()));
                else if (name == QLatin1String("DATE"))
                    piece(10);
                else if (name == QLatin1String("TIME"))
                    piece(8);
                else if (name == QLatin1String("PAGE") || name == QLatin1String("PAGES"))
                    piece(4);
                else if (name == QLatin1String("LINE"))
                    figure(kCountDigits);
                else
                    longest.characters += int(referenceText(segment).size());
                break;
            }
        }
    }
    longest.characters = std::max(longest.characters, widestLine);
    return longest;
}

bool canGrow(const Band& band) {
    return band.canGrow && band.type != BandType::PageFooter;  // a page footer keeps its place on the page
}

QString where(const Band& band, const ReportObject& object) {
    return QStringLiteral("%1 \"%2\" at x %3").arg(band.name, object.content.left(40)).arg(object.x);
}

std::vector<const ReportObject*> textsOf(const Band& band) {
    std::vector<const ReportObject*> texts;
    for (const ReportObject& object : band.objects)
        if (object.kind == ObjectKind::Text && !object.content.trimmed().isEmpty())
            texts.push_back(&object);
    return texts;
}

// Texts side by side on one line print at least a millimetre apart: the room each keeps clear at its sides
// counts, so boxes that touch pass and boxes that overlap do not.
QStringList gapFaults(const ReportTemplate& layout) {
    QStringList faults;
    for (const Band& band : layout.bands) {
        const std::vector<const ReportObject*> texts = textsOf(band);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const ReportObject* a = texts[i]->x <= texts[j]->x ? texts[i] : texts[j];
                const ReportObject* b = a == texts[i] ? texts[j] : texts[i];
                const bool oneLine = a->y + a->height > b->y + kSlack && b->y + b->height > a->y + kSlack;
                const double gap = b->x - (a->x + a->width) + textInsetMm(a->width) + textInsetMm(b->width);
                if (oneLine && gap < kGapMm - kSlack)
                    faults << QStringLiteral("%1 and \"%2\" print %3 mm apart")
                                  .arg(where(band, *a), b->content.left(40))
                                  .arg(gap, 0, 'f', 1);
            }
    }
    return faults;
}

enum class Check { Everything, TextsWithoutFigures };

QStringList roomFaults(const ReportTemplate& layout, const QHash<QString, ColumnRoom>& columns,
                       Check check = Check::Everything) {
    QStringList faults = check == Check::Everything ? gapFaults(layout) : QStringList();
    for (const Band& band : layout.bands) {
        for (const ReportObject* object : textsOf(band)) {
            const Longest longest = longestOf(object->content, layout, columns);
            if (check == Check::TextsWithoutFigures && longest.figure)
                continue;
            const double needed = roomOf(longest.characters, object->font.sizePt);
            const double room = object->width - 2 * textInsetMm(object->width);
            if (needed <= room + kSlack)
                continue;
            if (object->wordWrap && canGrow(band) &&
                roomOf(longest.widestPiece, object->font.sizePt) <= room + kSlack)
                continue;
            faults << QStringLiteral("%1 needs %2 mm, has %3")
                          .arg(where(band, *object))
                          .arg(needed, 0, 'f', 1)
                          .arg(object->width);
        }
    }
    return faults;
}

QStringList deliveredTemplateFiles() {
    const QDir source(qEnvironmentVariable("ZITRA_SOURCE_DIR"));
    QStringList files;
    QDirIterator shared(source.filePath("share"), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (shared.hasNext()) files << shared.next();
    QDirIterator sources(source.filePath("src"), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext())
        if (const QString file = sources.next(); file.contains(QLatin1String("/templates/")))
            files << file;
    files.sort();
    return files;
}

// The templates whose columns are laid out for their longest values, figures too. The others keep the
// widths of their figure boxes: the painter fits a figure that passes its box there, so no digit is lost,
// the figure only prints smaller; their names wrap (checked for every report below).
const QStringList kLaidOutForTheirLongestValues{
    "share/WRAPOR/Genelmizan.prt",
    "share/WRAPOR/aylikmizan.prt",
    "share/WRAPOR/ikitariharasimizan.prt",
    "share/WRAPOR/carihesapekstresi.prt",
    "share/WRAPOR/carihesapekstresigenel.prt",
    "share/WRAPOR/carihesapekstresidetay.prt",
    "share/WRAPOR/carihesapekstresidetayd.prt",
    "share/WRAPOR/carihesapekstresigeneld.prt",
    "share/WRAPOR/carihesapborcalacaklistesi.prt",
    "share/WRAPOR/yukleme.prt",
    "share/WRAPOR/yukleme2.prt",
    "share/WRAPOR/mustericekraporu.prt",
};

QString relative(const QString& file) {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).relativeFilePath(file);
}

// A text report is a character grid of a dot-matrix form: its columns are the form's, one character each,
// and its type size is the printer's; it is not measured here.
TEST(TemplateRoom, everyDeliveredTemplatePrintsItsNeighbouringTextsApart) {
    const QStringList files = deliveredTemplateFiles();
    ASSERT_GT(files.size(), 200);
    for (const QString& file : files) {
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(file, layout);
        ASSERT_TRUE(loaded) << loaded.message.toStdString();
        if (layout.mode == ReportMode::Text)
            continue;
        if (const QStringList found = gapFaults(layout); !found.isEmpty())
            ADD_FAILURE() << relative(file).toStdString() << ":\n  " << found.join("\n  ").toStdString();
    }
}

TEST(TemplateRoom, theLaidOutTemplatesHoldTheirLongestValues) {
    const QHash<QString, ColumnRoom> columns = schemaColumns();
    ASSERT_GT(columns.size(), 500);
    const QDir source(qEnvironmentVariable("ZITRA_SOURCE_DIR"));
    for (const QString& file : kLaidOutForTheirLongestValues) {
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(source.filePath(file), layout);
        ASSERT_TRUE(loaded) << file.toStdString() << ": " << loaded.message.toStdString();
        if (const QStringList found = roomFaults(layout, columns); !found.isEmpty())
            ADD_FAILURE() << file.toStdString() << ":\n  " << found.join("\n  ").toStdString();
    }
}

// The reports' own templates (the documents' forms are printed on paper of their own and keep their
// lines): a box that prints names and words holds the longest its columns hold, or wraps in a band that
// grows. A box with a figure is left to the painter, which fits it whole.
TEST(TemplateRoom, everyReportWrapsTheNamesItCannotHoldOnOneLine) {
    const QHash<QString, ColumnRoom> columns = schemaColumns();
    int checked = 0;
    for (const QString& file : deliveredTemplateFiles()) {
        const QString name = relative(file);
        if (!name.startsWith(QLatin1String("share/WRAPOR/")) && !name.startsWith(QLatin1String("src/")))
            continue;
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(file, layout);
        ASSERT_TRUE(loaded) << loaded.message.toStdString();
        if (layout.mode == ReportMode::Text)
            continue;
        ++checked;
        if (const QStringList found = roomFaults(layout, columns, Check::TextsWithoutFigures);
            !found.isEmpty())
            ADD_FAILURE() << name.toStdString() << ":\n  " << found.join("\n  ").toStdString();
    }
    EXPECT_GT(checked, 150);
}

// The rule itself, on boxes the reports were found to cut: each is a fault, and the mended box is none.
TEST(TemplateRoom, theCheckFindsTheBoxesThatCutTheirValues) {
    const QHash<QString, ColumnRoom> columns = schemaColumns();
    struct Case {
        const char* what;
        double x1, width1;
        QString content1;
        double x2, width2;
        QString content2;
        int faults;
    };
    const QString figure = QStringLiteral("[:<###,##0.#0>data.TUTAR]");
    const Case cases[] = {
        {"a figure in a 20 mm box", 0, 20, figure, 40, 20, "TL", 1},
        {"a figure with room", 0, 31, figure, 40, 20, "TL", 0},
        {"heading wider than its box", 0, 18, "Tahsil Tarihi", 40, 20, "x", 1},
        {"heading written on two lines", 0, 10, "Tahsil\nTarihi", 40, 20, "x", 0},
        {"a bank name in 18 mm", 0, 18, "[data.BANKAADI]", 40, 20, "x", 1},
        {"headings overlapping", 0, 16, "Bordro No", 15.5, 16, "Cari Kodu", 1},
        {"headings touching", 0, 16, "Bordro No", 16, 16, "Cari Kodu", 0},
        {"figure and its currency overlapping", 0, 31, figure, 30, 20, "[data.DOVIZTURU]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTemplate layout;
        Band& band = layout.bands.emplace_back();
        band.name = QStringLiteral("Satirlar");
        for (const auto& [x, width, content] :
             {std::tuple{c.x1, c.width1, c.content1}, std::tuple{c.x2, c.width2, c.content2}}) {
            ReportObject box;
            box.x = x;
            box.width = width;
            box.height = 5;
            box.font.sizePt = 8;
            box.content = content;
            band.objects.push_back(box);
        }
        const QStringList found = roomFaults(layout, columns);
        EXPECT_EQ(found.size(), c.faults) << found.join('\n').toStdString();
        if (c.faults == 0 || found.size() != 1)
            continue;
        // A text that wraps in a band that grows has room, a heading too; a figure does not break.
        band.canGrow = true;
        band.objects[0].wordWrap = true;
        const bool wraps = !c.content1.contains(QLatin1String("TUTAR")) && c.x2 >= c.x1 + c.width1;
        EXPECT_EQ(roomFaults(layout, columns).size(), wraps ? 0 : 1);
    }
}

}  // namespace
