// The run record's two switches, read where sound and vibration are decided.
#pragma once

/// Sound switch of the run record (true without a GameManager).
bool SoundOn();
/// Vibration switch of the run record (true without a GameManager).
bool ShakeOn();
