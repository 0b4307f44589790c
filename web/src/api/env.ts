// The two modes of the page, fixed at load: inside the shell (the bridge object is injected
// before any script runs) or in a plain browser on the backend's own origin.

export const isDesktop: boolean = '__FOTIVELA_IPC__' in window;

export const backendOrigin = 'http://127.0.0.1:8765';

export const apiBase: string = isDesktop ? backendOrigin : '';

// The framework's page-side modules are loaded on first use, each as its own small chunk.
export const loadCore = () => import('../framework/core');
export const loadEvent = () => import('../framework/event');
export const loadWebview = () => import('../framework/webview');
export const loadDialog = () => import('../framework/dialog');
