#pragma once

// Shows the preview for a PrintPreviewRequest that its page records follow. True when the user chose Print.
bool RelayPreviewRequest(const void* payload);
