/*
 * Declares the single call that makes the screen components available to content.
 */
#pragma once

void RegisterScreensTypes();
