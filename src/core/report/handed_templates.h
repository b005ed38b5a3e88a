#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zitra::report {

// A delivered template a window prints, as the window names it ("WRAPOR\\tahsilatmakbuzu.prt"), and the
// datasets it hands it: each name with the fields its rows hold.
struct TemplateHanding {
    QString file;
    std::vector<std::pair<QString, QStringList>> datasets;
};

// A window that prints delivered templates says which, and what it hands each, from the same lists its print
// builds its datasets from: the check of the delivered templates reads this, so a field the print stops
// handing is missed there too.
class HandsTemplates {
  public:
    virtual ~HandsTemplates() = default;
    // Every template the window can print or design, whatever its state.
    virtual std::vector<TemplateHanding> handedTemplates() const = 0;
};

}  // namespace zitra::report
