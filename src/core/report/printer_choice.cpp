#include "report/printer_choice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "session/dialog_runner.h"

namespace zitra::report {

std::optional<QString> choosePrinter(session::DialogRunner& dialogs, QWidget* parent,
                                     const QString& proposed) {
    QPrinter printer(QPrinter::HighResolution);
    // A printer this computer does not know is not offered: the dialog starts on the default one.
    if (!proposed.isEmpty() && !QPrinterInfo::printerInfo(proposed).isNull())
        printer.setPrinterName(proposed);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Yazıcı Seçim"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialogs.run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return printer.printerName();
}

}  // namespace zitra::report
