// A page that fails while rendering shows its error in its place; the window and the sidebar
// stay, and the sidebar leads on. The frame keys it by route, so every other route starts
// with a fresh boundary and builds its page anew.
import { Component, type ReactNode } from 'react';
import { pageErrorText } from './pageError';

interface PageBoundaryState {
  failed: boolean;
  text: string;
}

export class PageBoundary extends Component<{ children: ReactNode }, PageBoundaryState> {
  override state: PageBoundaryState = { failed: false, text: '' };

  static getDerivedStateFromError(error: unknown): PageBoundaryState {
    return { failed: true, text: pageErrorText(error) };
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="page">
        <h1>Diese Seite konnte nicht angezeigt werden</h1>
        <p className="error">{this.state.text}</p>
        <p className="hint">Über die Seitenleiste links geht es weiter.</p>
      </div>
    );
  }
}
