// The main program's frame: start-up, login, data module, menu, rights and navigation tree.
