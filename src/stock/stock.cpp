// Stock master data: cards, code tables, pick lists.
