// A test page that exposes the backend client and the bridges to the browser tests, and can
// show every shared control for the screenshots.
import * as api from '../../../src/api';
import '../../../src/styles.css';
import { Gallery } from './Gallery';
import { createRoot } from 'react-dom/client';

declare global {
  interface Window {
    probe: typeof api & { renderGallery: () => void };
  }
}

window.probe = {
  ...api,
  renderGallery: () => createRoot(document.getElementById('root')!).render(<Gallery />),
};
