// The one source of a precompiled-header set's own target: compiling it
// makes the header set that the other targets reuse.
