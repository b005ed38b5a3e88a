#pragma once

namespace zitra::documents {

// A list window that opens documents of a member. It sets the member's refresh flag of the login before it
// opens one; the editor then has it re-read its rows after a save, a delete and when the window of a saved
// document closes.
class DocumentList {
  public:
    virtual ~DocumentList() = default;
    virtual void refreshRows() = 0;
};

}  // namespace zitra::documents
