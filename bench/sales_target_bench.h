#pragma once

// The sales target save and its floor, in the sales reports' benchmark program.
namespace zitra::bench {

void registerSalesTargetSave();

}  // namespace zitra::bench
