#pragma once

class QLineEdit;

namespace zitra::weighbridge {

// The gate's plates, vehicle kinds and names are kept in capitals by Turkish rules as they are typed.
void keepUpperCase(QLineEdit* edit);

}  // namespace zitra::weighbridge
