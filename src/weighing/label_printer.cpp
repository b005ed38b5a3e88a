/*
 * Looks up the label printer library installed for a form context and falls back to one whose call
 * does nothing and returns 0.
 */
#include "weighing/label_printer.h"

#include <QHash>

namespace zitra::weighing {

namespace {

class NoLabelPrinterLibrary : public LabelPrinterLibrary {
  public:
    int A_Set_Syssetting(int, int, int, int, int) override { return 0; }
};

QHash<const session::FormContext*, LabelPrinterLibrary*>& installedLibraries() {
    static QHash<const session::FormContext*, LabelPrinterLibrary*> libraries;
    return libraries;
}

}  // namespace

LabelPrinterLibrary& labelPrinterLibrary(const session::FormContext& context) {
    static NoLabelPrinterLibrary none;
    LabelPrinterLibrary* library = installedLibraries().value(&context);
    return library ? *library : none;
}

void setLabelPrinterLibrary(const session::FormContext& context, LabelPrinterLibrary* library) {
    // The pointer is stored, not owned: whoever installs a library must keep it alive until it is
    // replaced or removed with null.
    if (library)
        installedLibraries().insert(&context, library);
    else
        installedLibraries().remove(&context);
}

}  // namespace zitra::weighing
