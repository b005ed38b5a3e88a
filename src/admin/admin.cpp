// The administration program: companies, users, passwords and menu rights.
