/*
 * Fills a document with lines from a text file of codes and quantities whose name comes from the
 * document's number. The file is read completely before the document is touched, so an unreadable
 * line leaves the document as it was. Each item then goes through the editor's own lookups, first
 * for the code and then for the quantity, with the price corrected between them.
 */
#include "documents/family/line_file_import.h"

#include <QDir>
#include <QFile>

#include "documents/family/document_editor.h"
#include "documents/family/line_cards.h"
#include "format/code_page.h"
#include "format/number_text.h"

namespace zitra::documents {

namespace {

// The file carries no prices. Outside the VAT-included mode a line of a card priced in local money takes the
// card's purchase price without VAT (the code entry of a member priced with VAT would give the price with VAT
// on top of the line's own VAT); a card priced in a foreign currency keeps the code entry's converted price.
void takeFileLinePriceWithoutVat(DocumentEditor& document, int row) {
    if (document.header().text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) == 0)
        return;
    const DocRow& line = document.lines()[std::size_t(row)];
    if (line.isEmpty("MALKODU"))
        return;
    // No account is passed, since only the card's prices are needed here.
    const std::optional<Card> card =
        findStockCard(document.database(), document.login().company, line.text("MALKODU"), std::nullopt);
    if (!card || card->value(QStringLiteral("USDSATIS")).toDouble() > 0)
        return;
    const double price = card->value(QStringLiteral("USDALIS")).toDouble();
    // An equal price is left alone, so setPickedPrice runs only for a real change.
    if (line.num("FIYATI") == price)
        return;
    document.setPickedPrice(row, QStringLiteral("FIYATI"), price);
}

}  // namespace

std::optional<QString> importFilePath(const QString& dataFolder, const QString& documentNumber) {
    // Separators and ".." are refused so that the number remains a plain part of the file name: 15
    // becomes SY15.txt directly in dataFolder.
    if (documentNumber.contains(u'/') || documentNumber.contains(u'\\') ||
        documentNumber.contains(QLatin1String("..")))
        return std::nullopt;
    return QDir(dataFolder).filePath(QStringLiteral("SY") + documentNumber + QStringLiteral(".txt"));
}

std::variant<std::vector<FileLine>, QString> readLinesFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString() + QStringLiteral(": ") + path;
    const QString text = format::fromCodePage(file.readAll(), format::CodePage::Windows1254);
    QStringList textLines = text.split(u'\n');
    // Only one blank line at the end is dropped, the one a closing line break leaves; an empty
    // file thus gives no lines and no error.
    if (!textLines.isEmpty() && textLines.back().trimmed().isEmpty())
        textLines.removeLast();
    std::vector<FileLine> lines;
    for (qsizetype i = 0; i < textLines.size(); ++i) {
        const QString textLine = textLines[i].endsWith(u'\r') ? textLines[i].chopped(1) : textLines[i];
        // "A100;3" is code A100 with quantity 3. Without a semicolon the whole line is the
        // quantity and the code stays empty.
        const qsizetype mark = textLine.indexOf(u';');
        const QString code = mark < 0 ? QString() : textLine.left(mark).trimmed();
        const QString quantity = (mark < 0 ? textLine : textLine.mid(mark + 1)).trimmed();
        const std::optional<double> number = format::parseNumber(quantity);
        if (!number)
            return QStringLiteral("Dosyanın %1. Satırı Okunamadı").arg(i + 1);
        lines.push_back({code, *number});
    }
    return lines;
}

CommandResult importLinesFile(DocumentEditor& document, const QString& dataFolder, int currentRow) {
    const std::optional<QString> path = importFilePath(dataFolder, document.header().text("MUHKODU"));
    if (!path)
        return CommandResult::refused(QStringLiteral("Belgen No Dosya Adında Kullanılamaz"),
                                      QStringLiteral("MUHKODU"));
    auto read = readLinesFile(*path);
    if (const QString* message = std::get_if<QString>(&read))
        return CommandResult::refused(*message);
    auto& lines = document.lines();
    int row = currentRow;
    for (const FileLine& item : std::get<std::vector<FileLine>>(read)) {
        // Only the first item can use the current row, and only while it has neither code nor
        // name; row is set to -1 after each item, so the later ones are appended.
        const bool blank = row >= 0 && row < int(lines.size()) &&
                           lines[std::size_t(row)].isEmpty("MALKODU") &&
                           lines[std::size_t(row)].isEmpty("MALADI");
        if (!blank)
            row = document.appendLine();
        DocRow& line = lines[std::size_t(row)];
        line.set("MALKODU", item.code);
        // A code without a card still keeps its line and gets its quantity; only the price step is
        // skipped.
        if (document.lineLookupCode(row) != DocumentEditor::LineResult::NoCard)
            takeFileLinePriceWithoutVat(document, row);
        // The quantity follows the code because a code entry such as enterCode sets MIKTAR itself.
        // The row is indexed anew, as a reference would not survive a lookup that made the vector
        // grow.
        lines[std::size_t(row)].set("MIKTAR", item.quantity);
        document.lineLookupCell(row, QStringLiteral("MIKTAR"));
        row = -1;
    }
    document.markChanged();
    return {};
}

}  // namespace zitra::documents
