#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace zitra::exporting {

// One worksheet written to an .xlsx file. Numbers, dates and times keep their kind so the spreadsheet can
// reckon with them; everything else is written as text, so codes such as "0012" keep their zeros.
// Every failure throws std::runtime_error; nothing is on disk before close().
class XlsxWriter {
  public:
    explicit XlsxWriter(const QString& fileName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Width in the spreadsheet's character units.
    void setColumnWidth(int column, double width);
    // An invalid value or an empty text leaves the cell blank. A number is shown through `numberFormat`
    // (the spreadsheet's format code, e.g. "#,##0.00"; empty: the general form).
    void write(int row, int column, const QVariant& value, const QString& numberFormat = {});
    // Whether write() puts the value in as a number (a finite number the spreadsheet holds exactly).
    static bool writesAsNumber(const QVariant& value);
    // Whether write() puts the value in as a date cell (a date, moment or time the spreadsheet can hold).
    static bool writesAsDate(const QVariant& value);
    void close();

  private:
    struct Workbook;
    std::unique_ptr<Workbook> book_;
};

}  // namespace zitra::exporting
