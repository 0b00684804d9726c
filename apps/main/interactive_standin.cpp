// Stand-in for InteractiveSelectionTooLong of the Interactive menu (set
// when the selection an Interactive command would take is too long), until
// the Interactive menu and its dialogs are built: never set.
bool InteractiveSelectionTooLong() { return false; }
