#pragma once
// Makes the foundation's components known to content files and adds the SDK start-up to the
// run-on-load hooks. Safe to call more than once.
void RegisterFoundationTypes();
