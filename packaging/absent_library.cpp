// The stub that the unloadable stand-in is linked against; it is built under a
// file name other than the one its soname promises, so no loader finds it.
void ovencraft_absent_function() {}
