/*
 * Builds one worksheet through libxlsxwriter and puts the finished file in place of the chosen
 * one. The constructor opens a temporary draft and a workbook on it, write() picks a cell kind
 * from the type and range of each value, and close() has the library write the draft, then copies
 * its bytes over the target. Widths and cells must therefore be set before close(), which frees
 * the workbook and its sheet. Library error codes become exceptions through check(). A writer
 * destroyed without close() leaves the target untouched.
 */
#include "export/xlsx_writer.h"

#include <xlsxwriter.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QTime>

#include <cmath>
#include <stdexcept>

#include "files/whole_file.h"

namespace zitra::exporting {

namespace {

// Beyond this a number loses digits in the spreadsheet (it keeps 15); such values go in as text.
const double kLargestExactNumber = 1e15;
// The most characters a spreadsheet cell can hold; write() cuts longer text to this length.
const int kLongestCellText = 32767;

// Decides by the stored type, so a string of digits is not a number here. The limit is exclusive:
// 999999999999999 passes, while 1000000000000000 does not, nor do NaN and infinity.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            return std::isfinite(number) && std::abs(number) < kLargestExactNumber;
        }
        default:
            return false;
    }
}

// An invalid date or time leaves its fields at 0: a date alone means midnight, and a time alone
// has year 0, which the library takes as a plain time of day. Milliseconds go into the seconds, so
// 30 s and 250 ms become 30.25.
lxw_datetime toLxw(const QDate& date, const QTime& time) {
    lxw_datetime result{};
    if (date.isValid()) {
        result.year = date.year();
        result.month = date.month();
        result.day = date.day();
    }
    if (time.isValid()) {
        result.hour = time.hour();
        result.min = time.minute();
        result.sec = time.second() + time.msec() / 1000.0;
    }
    return result;
}

// The years a spreadsheet date can hold, both ends included; 31.12.1899 fails and is written as
// text.
bool isSheetDate(const QDate& date) {
    return date.isValid() && date.year() >= 1900 && date.year() <= 9999;
}

// Must accept the same values as the date, date-time and time branches of write(), because
// writesAsDate() answers from here.
bool isSheetMoment(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return isSheetDate(value.toDate());
        case QMetaType::QDateTime:
            return isSheetDate(value.toDateTime().date());
        case QMetaType::QTime:
            return value.toTime().isValid();
        default:
            return false;
    }
}

}  // namespace

// What the writer holds until close(). The draft removes its file when this struct is destroyed,
// whether or not the export succeeded.
struct XlsxWriter::Workbook {
    QString fileName;
    // The library writes the workbook here; the chosen file is replaced by it only once it is whole.
    QTemporaryFile draft{QDir::temp().filePath(QStringLiteral("zitra-xlsx-XXXXXX.xlsx"))};
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    lxw_format* timeFormat = nullptr;
    QHash<QString, lxw_format*> numberFormats;  // owned by the workbook

    // Makes one format per code and reuses it for later cells. Null, for an empty code, means no
    // format.
    lxw_format* numberFormat(const QString& code) {
        if (code.isEmpty()) {
            return nullptr;
        }
        // The lookup inserts a null pointer for a new code, and the reference lets the new format
        // be stored in that same slot.
        lxw_format*& format = numberFormats[code];
        if (format == nullptr) {
            format = workbook_add_format(book);
            format_set_num_format(format, code.toUtf8().constData());
        }
        return format;
    }

    [[noreturn]] void fail(lxw_error error) const {
        throw std::runtime_error(QStringLiteral("Excel dosyası yazılamadı (%1): %2")
                                     .arg(fileName, QString::fromUtf8(lxw_strerror(error)))
                                     .toStdString());
    }
    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR) {
            fail(error);
        }
    }
};

// If this throws, the destructor does not run, but book_ is already complete and its draft is
// still cleaned up.
XlsxWriter::XlsxWriter(const QString& fileName) : book_(std::make_unique<Workbook>()) {
    book_->fileName = fileName;
    if (fileName.isEmpty()) {
        throw std::runtime_error("Excel dosyası yazılamadı: dosya adı boş.");
    }
    if (!book_->draft.open()) {
        throw std::runtime_error(
            files::notWrittenMessage(fileName, QStringLiteral("geçici dosya açılamadı")).toStdString());
    }
    // Opening has fixed the unique name; the library then opens the file itself by that path.
    book_->draft.close();
    book_->book = workbook_new(QFile::encodeName(book_->draft.fileName()).constData());
    if (book_->book == nullptr) {
        // The library returns just a null pointer here, without an error code, so one is supplied
        // for the message.
        book_->fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    book_->sheet = workbook_add_worksheet(book_->book, nullptr);
    book_->dateFormat = workbook_add_format(book_->book);
    format_set_num_format(book_->dateFormat, "dd.mm.yyyy");
    book_->dateTimeFormat = workbook_add_format(book_->book);
    format_set_num_format(book_->dateTimeFormat, "dd.mm.yyyy hh:mm:ss");
    book_->timeFormat = workbook_add_format(book_->book);
    format_set_num_format(book_->timeFormat, "hh:mm:ss");
}

// The pointer is still set only when close() was not called; the workbook is then dropped without
// being written.
XlsxWriter::~XlsxWriter() {
    if (book_->book != nullptr) {
        lxw_workbook_free(book_->book);
    }
}

void XlsxWriter::setColumnWidth(int column, double width) {
    book_->check(worksheet_set_column(book_->sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr));
}

bool XlsxWriter::writesAsNumber(const QVariant& value) {
    return isNumber(value);
}

bool XlsxWriter::writesAsDate(const QVariant& value) {
    return isSheetMoment(value);
}

// The first matching branch wins. A date out of range, such as one in 1850, or a number too large
// matches none and falls through to text. The format code applies to numbers alone; dates and
// times use the fixed formats.
void XlsxWriter::write(int row, int column, const QVariant& value, const QString& numberFormat) {
    lxw_worksheet* sheet = book_->sheet;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    if (isNumber(value)) {
        book_->check(
            worksheet_write_number(sheet, r, c, value.toDouble(), book_->numberFormat(numberFormat)));
        return;
    }
    if (value.typeId() == QMetaType::QDate && isSheetDate(value.toDate())) {
        lxw_datetime when = toLxw(value.toDate(), QTime());
        book_->check(worksheet_write_datetime(sheet, r, c, &when, book_->dateFormat));
        return;
    }
    if (value.typeId() == QMetaType::QDateTime && isSheetDate(value.toDateTime().date())) {
        const QDateTime dateTime = value.toDateTime();
        lxw_datetime when = toLxw(dateTime.date(), dateTime.time());
        book_->check(worksheet_write_datetime(sheet, r, c, &when, book_->dateTimeFormat));
        return;
    }
    if (value.typeId() == QMetaType::QTime && value.toTime().isValid()) {
        lxw_datetime when = toLxw(QDate(), value.toTime());
        book_->check(worksheet_write_datetime(sheet, r, c, &when, book_->timeFormat));
        return;
    }
    // Cutting comes first because the library refuses a longer string with an error, which would
    // end the whole export.
    const QString text = value.toString().left(kLongestCellText);
    if (text.isEmpty()) {
        return;
    }
    book_->check(worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr));
}

void XlsxWriter::close() {
    lxw_workbook* book = book_->book;
    // Cleared before the check, since a throw there would otherwise let the destructor free the
    // workbook a second time.
    book_->book = nullptr;  // closing frees it, whatever the outcome
    book_->check(workbook_close(book));
    QFile draft(book_->draft.fileName());
    if (!draft.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            files::notWrittenMessage(book_->fileName, QStringLiteral("geçici dosya okunamadı"))
                .toStdString());
    }
    // The target is touched only here, after the draft has been written and opened without error.
    // A returned value is the error text; no value means success.
    if (const auto error = files::replaceFileWhole(book_->fileName, draft.readAll())) {
        throw std::runtime_error(error->toStdString());
    }
}

}  // namespace zitra::exporting
