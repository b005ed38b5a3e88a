#pragma once

#include <QAbstractItemModel>
#include <QString>

namespace zitra::session {

// The data module's shared lookups (warehouses, groups, units...) by their dataset names. Windows bind their
// combos to these models, and a definition window reopens the one it changed, so every window shows the edit.
class LookupModels {
  public:
    virtual ~LookupModels() = default;
    // Null for a name the data module does not hold.
    virtual QAbstractItemModel* lookup(const QString& datasetName) = 0;
    virtual void reopen(const QString& datasetName) = 0;
};

}  // namespace zitra::session
